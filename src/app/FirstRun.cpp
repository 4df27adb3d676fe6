/*
 * Records the first-run agreement as an empty marker file in a folder and tests for it at
 * start-up.
 */
#include "FirstRun.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace tulvane {

QString markerPath(const QString &windowsDir)
{
    return windowsDir + QLatin1Char('/') + QLatin1String(AgreementMarkerName);
}

bool markerPresent(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // fs::status follows symbolic links, so a link to a regular file counts as present.
    const fs::file_status st = fs::status(fs::path(QFile::encodeName(path).toStdString()), ec);
    if (st.type() == fs::file_type::regular)
        return true;
    // With no error, anything other than a regular file counts as absent.
    if (!ec || st.type() == fs::file_type::not_found)
        return false; // something else is there, or nothing is
    // Any other failure, such as a permission error, counts as present.
    return true; // the test failed: go on as if the marker were there
}

bool writeMarker(const QString &windowsDir)
{
    if (windowsDir.isEmpty())
        return false;
    if (!QDir().mkpath(windowsDir))
        return false;
    QFile marker(markerPath(windowsDir));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    marker.close();
    // Errors from closing are also reported through error().
    return marker.error() == QFileDevice::NoError;
}

bool agreementNeeded(const QString &windowsDir)
{
    return !markerPresent(markerPath(windowsDir));
}

} // namespace tulvane
