#pragma once

#include <QByteArray>

namespace tulvane {

// The first-run agreement is remembered by one empty file, the agreement
// marker, in the folder returned by configDirectory(). Only its existence
// counts; the program never reads or deletes it.
//
// Paths here are the file system's own bytes, not decoded text: a folder
// name that is not valid UTF-8 reaches the file system unchanged.

inline constexpr char AgreementMarkerName[] = "BQXWTRV.DLL";

// folder + "/" + AgreementMarkerName; empty when the folder is unknown (empty).
QByteArray markerPath(const QByteArray &folder);

// True when a regular file exists at path, or a symbolic link that leads to
// one. A directory, a FIFO, a socket, a device and a dangling link do not
// count, and neither does a missing parent folder. When the test itself fails
// for any other reason (no permission to search the parent folder, a loop of
// links), the marker is taken as present, so that the program opens its main
// window rather than asking again. Nothing is opened: a FIFO cannot block.
bool markerPresent(const QByteArray &path);

// Creates the folder if needed and the empty marker in it, and returns
// whether the marker is there afterwards; failures are otherwise silent.
// Never blocks and never writes outside the folder:
//  - an unknown (empty) or relative folder writes nothing;
//  - anything but a regular file already at the marker's place (a link of
//    any kind, a FIFO, a directory, a device) is left alone, and the marker
//    is not written;
//  - the file is created without following links and opened without
//    waiting; an existing regular marker is emptied, unless it has other
//    names (hard links), whose contents are not the program's to change.
bool writeMarker(const QByteArray &folder);

// The start-up decision: true when the agreement dialog must be shown, which
// is always the case when the folder is unknown.
bool agreementNeeded(const QByteArray &folder);

} // namespace tulvane
