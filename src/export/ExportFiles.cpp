#include "ExportFiles.h"

#include "Interruption.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Every byte to fd, or false with errno set.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Closes fd; false with errno set when the close reports a failed write.
bool closeChecked(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

// The mode a new file is made with. The kernel takes the umask off it as the
// file is made; the umask is never read here, because reading it means
// setting it, for the whole process, and a thread making a file meanwhile
// would get the wrong permissions.
constexpr mode_t NewFileMode = 0666;

// Makes a new file beside target under a hidden name not yet taken, with the
// mode given (less the umask); its name in staged. -1 with errno set on
// failure.
int createStaged(const QFileInfo &target, mode_t mode, QByteArray &staged)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QString prefix = target.absoluteDir().filePath(u".%1."_s.arg(target.fileName()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(Letters[QRandomGenerator::system()->bounded(int(sizeof Letters) - 1)]);
        staged = QFile::encodeName(name);
        const int fd = ::open(staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;  // errno is EEXIST
}

// The prefix of the hidden folders that hold a run's frames, followed by
// the process number and a random part.
const QString StagingPrefix = u".frames-"_s;

// Removes the hidden frame folders in folder whose process has ended.
void removeStaleStaging(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({StagingPrefix + u"*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool number = false;
        const pid_t pid = pid_t(name.mid(StagingPrefix.size()).section(u'-', 0, 0).toLong(&number));
        if (!number || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;  // its run may still be going
        QDir(dir.filePath(name)).removeRecursively();
    }
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    const auto failure = [&](int reason) {
        error = u"cannot write %1: %2"_s.arg(shown(path), systemReason(reason));
        return false;
    };
    QString target = path;
    if (const QFileInfo link(path); link.isSymLink())
        target = link.symLinkTarget();
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old = {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return failure(errno);
    if (exists && !S_ISREG(old.st_mode)) {
        error = u"cannot write %1: it is not a regular file"_s.arg(shown(path));
        return false;
    }

    // A file replaced keeps its permissions; it is staged closed to others
    // until it has them.
    QByteArray staged;
    const StagingGuard guard;
    const int fd = createStaged(QFileInfo(target), exists ? 0600 : NewFileMode, staged);
    if (fd < 0)
        return failure(errno);
    const bool written = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes)
                         && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = closeChecked(fd);
    const int closeError = errno;
    if (!written || !closed || interruptingSignal() != 0
        || ::rename(staged.constData(), targetName.constData()) != 0) {
        const int reason = !written ? writeError : !closed ? closeError : interruptingSignal() ? EINTR : errno;
        ::unlink(staged.constData());
        return failure(reason);
    }
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QString frameFileName(int number)
{
    return u"frame-%1.png"_s.arg(number, 4, 10, QLatin1Char('0'));
}

FrameFolder::FrameFolder(const QString &folder)
    : m_folder(QFileInfo(folder).absoluteFilePath())
    , m_shown(folder)
    , m_guard(std::make_unique<StagingGuard>())
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        m_error = u"cannot write frames into %1: it is not a folder"_s.arg(shown(folder));
        return;
    }
    if (info.exists())
        removeStaleStaging(m_folder);

    // Every missing level, outermost first, made one by one so that a
    // failure can name its reason and undo exactly what was made.
    QStringList missing;
    for (QString level = m_folder; !QFileInfo::exists(level) && level != QDir::rootPath();
         level = QFileInfo(level).absolutePath())
        missing.prepend(level);
    for (const QString &level : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(level).constData(), 0777) != 0) {
            const int reason = errno;
            removeMadeFolders();
            m_error = u"cannot make the folder %1: %2"_s.arg(shown(folder), systemReason(reason));
            return;
        }
        if (m_madeTop.isEmpty())
            m_madeTop = level;
    }

    QByteArray staging =
        QFile::encodeName(QDir(m_folder).filePath(u"%1%2-XXXXXX"_s.arg(StagingPrefix).arg(::getpid())));
    if (::mkdtemp(staging.data()) == nullptr) {
        fail(u"cannot write frames into %1: %2"_s.arg(shown(folder), systemReason(errno)));
        return;
    }
    m_staging = QFile::decodeName(staging);
}

FrameFolder::~FrameFolder()
{
    if (!m_committed)
        fail(m_error.isEmpty() ? u"given up"_s : m_error);
}

void FrameFolder::removeStaging()
{
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    m_staging.clear();
}

void FrameFolder::removeMadeFolders()
{
    if (m_madeTop.isEmpty())
        return;
    for (QString level = m_folder;; level = QFileInfo(level).absolutePath()) {
        ::rmdir(QFile::encodeName(level).constData());
        if (level == m_madeTop || level == QDir::rootPath())
            break;
    }
    m_madeTop.clear();
}

bool FrameFolder::fail(const QString &error)
{
    m_error = error;
    removeStaging();
    removeMadeFolders();
    m_guard.reset();
    return false;
}

bool FrameFolder::add(const QImage &frame)
{
    if (!ok() || m_committed)
        return false;
    if (interruptingSignal() != 0)
        return fail(u"interrupted"_s);
    const int number = m_count + 1;
    const QByteArray png = pngBytes(frame);
    if (png.isEmpty())
        return fail(u"cannot encode frame %1 as PNG"_s.arg(number));
    // The frames are synced together at commit().
    const QByteArray name = QFile::encodeName(QDir(m_staging).filePath(frameFileName(number)));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    const bool written = fd >= 0 && writeAll(fd, png);
    const int reason = errno;
    const auto failure = [&](int why) {
        return fail(u"cannot write %1 into %2: %3"_s.arg(frameFileName(number), shown(m_shown), systemReason(why)));
    };
    if (fd >= 0 && !closeChecked(fd) && written)
        return failure(errno);
    if (!written)
        return failure(reason);
    m_count = number;
    return true;
}

int FrameFolder::commit()
{
    if (!ok() || m_committed)
        return -1;
    if (interruptingSignal() != 0) {
        fail(u"interrupted"_s);
        return -1;
    }
    // One sync for every frame before any is put in place.
    const int staged = ::open(QFile::encodeName(m_staging).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (staged < 0 || ::syncfs(staged) != 0) {
        const int reason = errno;
        if (staged >= 0)
            ::close(staged);
        fail(u"cannot write frames into %1: %2"_s.arg(shown(m_shown), systemReason(reason)));
        return -1;
    }
    ::close(staged);
    const QDir dir(m_folder);
    for (int number = 1; number <= m_count; ++number) {
        const QString target = dir.filePath(frameFileName(number));
        if (::rename(QFile::encodeName(QDir(m_staging).filePath(frameFileName(number))).constData(),
                     QFile::encodeName(target).constData())
            != 0) {
            const int reason = errno;
            for (int moved = 1; moved < number; ++moved)
                QFile::remove(dir.filePath(frameFileName(moved)));
            fail(u"cannot write %1: %2"_s.arg(shown(target), systemReason(reason)));
            return -1;
        }
    }
    m_committed = true;
    removeStaging();
    m_madeTop.clear();
    m_guard.reset();
    for (int number = m_count + 1; QFile::exists(dir.filePath(frameFileName(number))); ++number)
        QFile::remove(dir.filePath(frameFileName(number)));
    return m_count;
}

} // namespace tulvane
