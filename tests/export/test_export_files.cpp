// Files of the exports appear whole or not at all.

#include "ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

// Every call of umask() in this program comes here: setting the umask, even
// to read it and put it back, changes it for every thread at once, and a
// thread making a file meanwhile gets the wrong permissions.
namespace {
// Reset to zero by the permissions test just before it exports and read right after, so any count
// above zero means the export code touched the umask. It is atomic because the export may call
// umask from any thread.
std::atomic<int> umaskCalls = 0;
} // namespace

// Goes straight to the system call, so counting changes nothing else, and returns the previous
// mask just as the library call does.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    return mode_t(::syscall(SYS_umask, mask));
}

namespace {

// Sets the umask for a test without counting it.
void setUmask(mode_t mask)
{
    ::syscall(SYS_umask, mask);
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. A failed stat gives mode_t(-1), which matches no expected mode, so a missing file fails
// the comparison.
mode_t permissionsOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

// A uniform grey square, so pixel (0, 0) alone tells which frame a file holds: frame i of
// writeFrames has shade i·step.
QImage square(int shade)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(shade, shade, shade));
    return image;
}

// An unreadable file gives an empty array, which never equals the expected contents.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `count` frames of shades 0, step, 2·step… through a FrameFolder.
int writeFrames(const QString &folder, int count, int step, QString &error)
{
    // commit() returns the number of frames written, or -1 on failure. The error is read after
    // commit so that it also covers a failure in the commit itself.
    FrameFolder frames(folder);
    for (int i = 0; i < count; ++i)
        frames.add(square(i * step));
    const int written = frames.commit();
    error = frames.error();
    return written;
}

// Hidden entries are listed so that a leftover staging folder or temporary file shows up when
// listings are compared. Sorting by name makes the comparisons exact.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestExportFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wholeFileReplacesAnOlderOne();
    void unwritablePlacesLeaveNothing_data();
    void unwritablePlacesLeaveNothing();
    void unwritableFrameFolders_data();
    void unwritableFrameFolders();
    void framesAreNumberedInOrder();
    void framesOfALongerRunAreRemoved();
    void failedFrameLeavesNoFrames();
    void permissionsFollowTheUmaskWithoutChangingIt_data();
    void permissionsFollowTheUmaskWithoutChangingIt();
    void aReplacedFileKeepsItsPermissions();

private:
    // Replaced in init() before each test function, so every test starts in an empty folder and
    // the previous one is removed with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A plain empty file named "file", which the data rows use where a folder is expected.
    QFile blocker(m_dir->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

void TestExportFiles::wholeFileReplacesAnOlderOne()
{
    const QString path = m_dir->filePath(u"sheet.pdf"_s);
    QString error;
    QVERIFY(writeWholeFile(path, "first", error));
    QVERIFY(writeWholeFile(path, "second", error));
    QCOMPARE(contents(path), QByteArray("second"));
    QVERIFY(error.isEmpty());
}

void TestExportFiles::unwritablePlacesLeaveNothing_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << u"missing/sheet.pdf"_s;
    QTest::newRow("a file as folder") << u"file/sheet.pdf"_s;
    // "." names the temporary folder itself, so a folder stands where a file should go.
    QTest::newRow("a folder as file") << u"."_s;
}

// The message names the path; no file (nor any temporary one) is left.
void TestExportFiles::unwritablePlacesLeaveNothing()
{
    QFETCH(QString, relative);
    const QString path = m_dir->filePath(relative);
    const QStringList before = entries(m_dir->path());
    QString error;
    QVERIFY(!writeWholeFile(path, "bytes", error));
    // The message shows the path in native form, so the expected text is converted the same way.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!error.contains(u'\n'));
    QCOMPARE(entries(m_dir->path()), before);
}

void TestExportFiles::unwritableFrameFolders_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file") << u"file"_s << u"not a folder"_s;
    QTest::newRow("under a file") << u"file/frames"_s << u"cannot make the folder"_s;
}

void TestExportFiles::unwritableFrameFolders()
{
    QFETCH(QString, relative);
    QFETCH(QString, message);
    const QString folder = m_dir->filePath(relative);
    const QStringList before = entries(m_dir->path());
    QString error;
    QCOMPARE(writeFrames(folder, 2, 1, error), -1);
    QVERIFY2(error.contains(message) && error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
    QCOMPARE(entries(m_dir->path()), before);
}

void TestExportFiles::framesAreNumberedInOrder()
{
    const QString folder = m_dir->filePath(u"new/frames"_s);
    QString error;
    QCOMPARE(writeFrames(folder, 3, 80, error), 3);
    QCOMPARE(entries(folder), (QStringList{u"frame-0001.png"_s, u"frame-0002.png"_s, u"frame-0003.png"_s}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QImage(QDir(folder).filePath(frameFileName(i + 1))).pixel(0, 0), square(80 * i).pixel(0, 0));
    // Numbers beyond four digits are written out in full, not cut to fit the padding.
    QCOMPARE(frameFileName(12345), u"frame-12345.png"_s);
}

void TestExportFiles::framesOfALongerRunAreRemoved()
{
    const QString folder = m_dir->path();
    QString error;
    // The frames go straight into the test folder. The second, shorter run must remove frames 3 to
    // 5 of the first while leaving the unrelated "file" alone.
    QCOMPARE(writeFrames(folder, 5, 10, error), 5);
    QCOMPARE(writeFrames(folder, 2, 200, error), 2);
    QCOMPARE(entries(folder), (QStringList{u"file"_s, u"frame-0001.png"_s, u"frame-0002.png"_s}));
    QCOMPARE(QImage(QDir(folder).filePath(frameFileName(2))).pixel(0, 0), qRgb(200, 200, 200));
}

// The second frame cannot be written (its place is taken by a folder): the
// first is not left behind, nor the folder that was made for them. Nor does
// an export given up before commit() leave anything.
void TestExportFiles::failedFrameLeavesNoFrames()
{
    const QString folder = m_dir->filePath(u"frames"_s);
    {
        FrameFolder frames(folder);
        QVERIFY(frames.add(square(1)));
        // Frames are first written to a hidden ".frames-*" folder inside the target, and exactly
        // one such folder must exist.
        const QStringList staging = QDir(folder).entryList({u".frames-*"_s}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(staging.size(), 1);
        // A folder now occupies the second frame's file name, so writing that frame fails.
        QVERIFY(QDir(folder).mkpath(staging.front() + u"/"_s + frameFileName(2)));
        QVERIFY(!frames.add(square(2)));
        QVERIFY2(frames.error().contains(frameFileName(2)), qPrintable(frames.error()));
        // Once a frame has failed, later frames are refused as well.
        QVERIFY(!frames.add(square(3)));
        QCOMPARE(frames.commit(), -1);
        QVERIFY(!QFileInfo::exists(folder));
    }
    {
        // Leaving this scope without commit() must remove the staging frames and the folder made
        // for them.
        FrameFolder frames(folder);
        QVERIFY(frames.add(square(1)));
    }
    QVERIFY(!QFileInfo::exists(folder));
}

void TestExportFiles::permissionsFollowTheUmaskWithoutChangingIt_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    // Expected is 0666 with the mask's bits cleared, e.g. 0666 & ~0022 = 0644.
    QTest::newRow("022") << 0022 << 0644;
    QTest::newRow("077") << 0077 << 0600;
    QTest::newRow("none") << 0 << 0666;
    QTest::newRow("002") << 0002 << 0664;
}

void TestExportFiles::permissionsFollowTheUmaskWithoutChangingIt()
{
    QFETCH(int, mask);
    QFETCH(int, expected);
    // Set through the system call so the counter stays clean; the old mask is kept to put back.
    const mode_t before = mode_t(::syscall(SYS_umask, mask));
    umaskCalls = 0;
    const QString file = m_dir->filePath(u"strip.png"_s);
    const QString folder = m_dir->filePath(u"frames"_s);
    QString error;
    const bool written = writeWholeFile(file, "bytes", error);
    const int frames = writeFrames(folder, 2, 1, error);
    // The count is taken and the umask restored before any check, because a failing check returns
    // at once and would leave this mask for the tests that follow.
    const int calls = umaskCalls;
    setUmask(before);
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(frames, 2);
    QCOMPARE(calls, 0);
    QCOMPARE(int(permissionsOf(file)), expected);
    QCOMPARE(int(permissionsOf(QDir(folder).filePath(frameFileName(2)))), expected);
}

// Replacing a file keeps its permissions, whatever the umask.
void TestExportFiles::aReplacedFileKeepsItsPermissions()
{
    const QString path = m_dir->filePath(u"sheet.pdf"_s);
    QString error;
    QVERIFY(writeWholeFile(path, "first", error));
    // This gives 0640: owner read and write, group read. The replacement must keep it rather than
    // apply the umask.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(writeWholeFile(path, "second", error));
    QCOMPARE(int(permissionsOf(path)), 0640);
    QCOMPARE(contents(path), QByteArray("second"));
}

QTEST_MAIN(TestExportFiles)
#include "test_export_files.moc"
