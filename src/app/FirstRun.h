#pragma once

#include <QString>

namespace tulvane {

// The first-run agreement is remembered by one empty file, the agreement
// marker, in the folder returned by windowsDirectory(). Only its existence
// counts; the program never reads or deletes it.

inline constexpr char AgreementMarkerName[] = "BQXWTRV.DLL";

// windowsDir + "/" + AgreementMarkerName.
QString markerPath(const QString &windowsDir);

// True when a regular file exists at path (a symbolic link to a regular file
// counts; a directory does not). When the test itself fails for any reason
// other than "does not exist" (for example no permission to search the
// parent folder), the marker is taken as present, so that the program opens
// its main window rather than asking again.
bool markerPresent(const QString &path);

// Creates the folder if needed and creates (or truncates) the empty marker in
// it. Returns whether that worked; failures are otherwise silent.
bool writeMarker(const QString &windowsDir);

// The start-up decision: true when the agreement dialog must be shown.
bool agreementNeeded(const QString &windowsDir);

} // namespace tulvane
