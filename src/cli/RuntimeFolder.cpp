#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tulvane::cli {

namespace {

// What Qt asks of a runtime folder: a folder of the user's, closed to others.
bool isUsable(const QByteArray &path)
{
    struct stat folder = {};
    return !path.isEmpty() && ::stat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode)
           && folder.st_uid == ::getuid() && (folder.st_mode & 0777) == 0700;
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder()
    : m_original(qgetenv("XDG_RUNTIME_DIR")), m_wasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
{
    if (isUsable(m_original))
        return;
    QByteArray folder = QFile::encodeName(QDir::temp().filePath(QStringLiteral("tulvane-runtime-XXXXXX")));
    if (::mkdtemp(folder.data()) == nullptr)
        return;  // Qt then says what is wrong, as it would have anyway
    m_made = folder;
    qputenv("XDG_RUNTIME_DIR", m_made);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    release();
}

void PrivateRuntimeFolder::release()
{
    if (m_made.isEmpty())
        return;
    QDir(QFile::decodeName(m_made)).removeRecursively();
    m_made.clear();
    if (m_wasSet)
        qputenv("XDG_RUNTIME_DIR", m_original);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace tulvane::cli
