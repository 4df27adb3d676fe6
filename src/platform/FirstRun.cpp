#include "FirstRun.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tulvane {

QByteArray markerPath(const QByteArray &folder)
{
    if (folder.isEmpty())
        return {};
    return folder + '/' + AgreementMarkerName;
}

bool markerPresent(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISREG(st.st_mode);
    // Nothing there, or a part of the path is no folder: not agreed. Any
    // other failure: go on as if the marker were there.
    return errno != ENOENT && errno != ENOTDIR;
}

namespace {

// Creates the marker, or finds it, in a folder that exists.
bool createMarker(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    // Between the look and the open something else may have taken the name:
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from waiting for a
    // reader, and the type is checked again on what was opened.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && st.st_size > 0 && st.st_nlink == 1)
        ok = ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

bool writeMarker(const QByteArray &folder)
{
    if (!folder.startsWith('/'))
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // On POSIX a path is bytes: the name is used as it is.
    const fs::path dir(folder.toStdString());
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        return false;
    return createMarker(markerPath(folder));
}

bool agreementNeeded(const QByteArray &folder)
{
    return folder.isEmpty() || !markerPresent(markerPath(folder));
}

} // namespace tulvane
