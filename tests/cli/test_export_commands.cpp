// The commands that make files: what they write, their one-line errors with
// status 2 that leave no file, and the real program run without a display.

#include "CommandLine.h"
#include "SheetSubject.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tulvane;
using namespace tulvane::cli;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether a file holds what its name says: a PDF, a GIF or a PNG; a folder
// holds numbered frames.
bool looksRight(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QFile::exists(QDir(path).filePath(u"frame-0001.png"_s)) && entries(path).size() > 2;
    if (path.endsWith(u".pdf"_s)) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }
    QImageReader reader(path);
    return reader.format() == QFileInfo(path).suffix().toLatin1() && reader.canRead();
}

struct Ran {
    int status = 0;
    QString out;
    QString err;
};

} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void commands_data();
    void commands();
    void targetsThatAreNotFiles();
    void aFullDisk_data();
    void aFullDisk();
    void interruptedFrames_data();
    void interruptedFrames();
    void framesLeftByAKilledRun();
    void theRealProgram_data();
    void theRealProgram();
    void withoutItsModules_data();
    void withoutItsModules();

private:
    // The arguments with each "@" standing for the test's folder.
    QStringList inFolder(const QStringList &arguments) const;
    // A file in the test's folder, where a folder cannot be made.
    void putFileInTheWay();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QStringList TestExportCommands::inFolder(const QStringList &arguments) const
{
    QStringList replaced;
    for (const QString &argument : arguments)
        replaced.append(QString(argument).replace(u'@', m_dir->path()));
    return replaced;
}

void TestExportCommands::putFileInTheWay()
{
    QFile file(m_dir->filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

void TestExportCommands::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");      // in the error when status is 2
    QTest::addColumn<QStringList>("made");  // what the test's folder holds after, besides "file"

    QTest::newRow("sheet of a lesson") << QStringList{u"--sheet"_s, u"第1册第3课"_s, u"-o"_s, u"@/s.pdf"_s} << 0
                                       << QString() << QStringList{u"s.pdf"_s};
    QTest::newRow("sheet of characters") << QStringList{u"--sheet"_s, u"山水火"_s, u"-o"_s, u"@/s.pdf"_s} << 0
                                         << QString() << QStringList{u"s.pdf"_s};
    QTest::newRow("gif at a size and a speed")
        << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"@/wo.gif"_s, u"--size"_s, u"64"_s, u"--speed"_s, u"最快"_s}
        << 0 << QString() << QStringList{u"wo.gif"_s};
    QTest::newRow("strip") << QStringList{u"--strip"_s, u"我"_s, u"-o"_s, u"@/wo.png"_s} << 0 << QString()
                           << QStringList{u"wo.png"_s};
    QTest::newRow("frames into a new folder")
        << QStringList{u"--frames"_s, u"山"_s, u"@/frames"_s, u"--size"_s, u"48"_s, u"--speed"_s, u"最快"_s} << 0
        << QString() << QStringList{u"frames"_s};

    QTest::newRow("unknown lesson") << QStringList{u"--sheet"_s, u"第9册第3课"_s, u"-o"_s, u"@/s.pdf"_s} << 2
                                    << u"unknown lesson or volume 第9册第3课"_s << QStringList();
    QTest::newRow("unknown character in a sheet") << QStringList{u"--sheet"_s, u"山☃"_s, u"-o"_s, u"@/s.pdf"_s}
                                                  << 2 << u"no stroke data for the character ☃"_s << QStringList();
    QTest::newRow("unknown character in a gif") << QStringList{u"--gif"_s, u"☃"_s, u"-o"_s, u"@/x.gif"_s} << 2
                                                << u"no stroke data for the character ☃"_s << QStringList();
    QTest::newRow("two characters for a strip") << QStringList{u"--strip"_s, u"我们"_s, u"-o"_s, u"@/x.png"_s}
                                                << 2 << u"我们 is not one character"_s << QStringList();
    QTest::newRow("file under a file") << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"@/file/x.gif"_s} << 2
                                       << u"cannot write "_s << QStringList();
    QTest::newRow("folder under a file") << QStringList{u"--frames"_s, u"我"_s, u"@/file/frames"_s} << 2
                                         << u"cannot make the folder "_s << QStringList();
    QTest::newRow("frames into a file") << QStringList{u"--frames"_s, u"我"_s, u"@/file"_s} << 2
                                        << u"it is not a folder"_s << QStringList();
    QTest::newRow("size not a number")
        << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"@/x.gif"_s, u"--size"_s, u"big"_s} << 2
        << u"size 'big' is not a whole number"_s << QStringList();
    QTest::newRow("size out of range")
        << QStringList{u"--frames"_s, u"我"_s, u"@/f"_s, u"--size"_s, u"4096"_s} << 2 << u"size 4096"_s
        << QStringList();
    QTest::newRow("a newline in the file's name")
        << QStringList{u"--strip"_s, u"我"_s, u"-o"_s, u"@/file/x\ny.png"_s} << 2 << u"file/x\\ny.png: Not a directory"_s
        << QStringList();
    QTest::newRow("sheet of too many characters")
        << QStringList{u"--sheet"_s, u"山"_s.repeated(MostSheetCharacters + 1), u"-o"_s, u"@/s.pdf"_s} << 2
        << u"%1 characters are too many for one sheet (at most %2)"_s.arg(MostSheetCharacters + 1).arg(MostSheetCharacters)
        << QStringList();
    QTest::newRow("unknown speed")
        << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"@/x.gif"_s, u"--speed"_s, u"超快"_s} << 2
        << u"unknown speed 超快"_s << QStringList();
}

// Success writes the file and says nothing; a failure names what is wrong on
// one line, and nothing is written nor a file in the way touched.
void TestExportCommands::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    QFETCH(QStringList, made);
    putFileInTheWay();

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const Options options = parseArguments(QStringList{u"tulvane"_s} + inFolder(arguments));
    QCOMPARE(options.mode, Options::Mode::Command);
    QCOMPARE(run(options, outStream, errStream), status);
    QCOMPARE(out, QString());
    if (status == 0) {
        QCOMPARE(err, QString());
    } else {
        QVERIFY2(err.startsWith(u"tulvane: "_s) && err.contains(named), qPrintable(err));
        QVERIFY2(err.count(u'\n') == 1 && err.endsWith(u'\n'), qPrintable(err));
    }

    QStringList expected = made + QStringList{u"file"_s};
    expected.sort();
    QCOMPARE(entries(m_dir->path()), expected);
    for (const QString &name : made)
        QVERIFY2(looksRight(m_dir->filePath(name)), qPrintable(name));
    QFile file(m_dir->filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

namespace {

Ran runWith(const QStringList &arguments)
{
    Ran ran;
    QTextStream out(&ran.out);
    QTextStream err(&ran.err);
    ran.status = run(parseArguments(QStringList{u"tulvane"_s} + arguments), out, err);
    return ran;
}

} // namespace

// Only a regular file is replaced: a FIFO, and a device node where one can
// be made (as root), are refused and left as they were.
void TestExportCommands::targetsThatAreNotFiles()
{
    const QString fifo = m_dir->filePath(u"fifo"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList targets{fifo};
    const QString node = m_dir->filePath(u"null"_s);
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        targets.append(node);
    else
        qInfo("no device node: mknod needs root");
    for (const QString &target : std::as_const(targets)) {
        const Ran ran = runWith({u"--strip"_s, u"山"_s, u"-o"_s, target});
        QCOMPARE(ran.status, 2);
        QCOMPARE(ran.err, u"tulvane: cannot write %1: it is not a regular file\n"_s.arg(target));
        struct stat after = {};
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
        QVERIFY(target == fifo ? S_ISFIFO(after.st_mode) : S_ISCHR(after.st_mode));
    }
    QCOMPARE(entries(m_dir->path()).size(), targets.size());
}

// A real full disk: a 200 KiB tmpfs, mounted where the test may (as root),
// filled to the last byte around a good file. Every export fails with the
// system's reason about the path given, keeps the good file, and leaves
// nothing new, not even the folders it made.
void TestExportCommands::aFullDisk_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("strip over a good file") << QStringList{u"--strip"_s, u"我"_s, u"-o"_s, u"@/keep.png"_s}
                                            << u"cannot write @/keep.png: No space left on device"_s;
    QTest::newRow("small gif") << QStringList{u"--gif"_s, u"我"_s, u"--size"_s, u"32"_s, u"-o"_s, u"@/new.gif"_s}
                               << u"cannot write @/new.gif: No space left on device"_s;
    QTest::newRow("sheet") << QStringList{u"--sheet"_s, u"山"_s, u"-o"_s, u"@/keep.png"_s}
                           << u"cannot write @/keep.png: No space left on device"_s;
    QTest::newRow("frames into the full folder") << QStringList{u"--frames"_s, u"我"_s, u"@"_s}
                                                 << u"cannot write frame-0001.png into @: No space left on device"_s;
    QTest::newRow("frames into new nested folders") << QStringList{u"--frames"_s, u"我"_s, u"@/a/b/c"_s}
                                                    << u"cannot write frame-0001.png into @/a/b/c: No space left on device"_s;
}

void TestExportCommands::aFullDisk()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const QString disk = m_dir->filePath(u"full"_s);
    QVERIFY(QDir().mkdir(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=200k") != 0)
        QSKIP("a small tmpfs needs root and the right to mount");
    const auto unmount = qScopeGuard([&disk] { ::umount(QFile::encodeName(disk).constData()); });

    const QByteArray good = QByteArray("\x89PNG good picture").repeated(100);
    QFile keep(disk + u"/keep.png"_s);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    QCOMPARE(keep.write(good), good.size());
    keep.close();
    QFile filler(disk + u"/filler"_s);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    QStringList replaced;
    for (const QString &argument : std::as_const(arguments))
        replaced.append(QString(argument).replace(u'@', disk));
    const Ran ran = runWith(replaced);
    QCOMPARE(ran.status, 2);
    QCOMPARE(ran.err, u"tulvane: %1\n"_s.arg(QString(named).replace(u'@', disk)));
    QCOMPARE(entries(disk), (QStringList{u"filler"_s, u"keep.png"_s}));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), good);
}

// The real program stopped by the user while it writes frames into a folder
// it made: the folder and the hidden one of its frames are gone, and it ends
// by the signal.
void TestExportCommands::interruptedFrames_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestExportCommands::interruptedFrames()
{
    QFETCH(int, signal);
    const QString folder = m_dir->filePath(u"new/frames"_s);
    QProcess program;
    program.start(QStringLiteral(TULVANE_EXECUTABLE),
                  {u"--frames"_s, u"我"_s, folder, u"--size"_s, u"2048"_s, u"--speed"_s, u"慢速"_s});
    QVERIFY(program.waitForStarted());
    // Stopped once its first frame is staged.
    const auto staged = [&folder] {
        const QStringList hidden = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        return hidden.size() == 1 && !QDir(folder + u'/' + hidden.front()).isEmpty(QDir::Files);
    };
    QTRY_VERIFY_WITH_TIMEOUT(staged() || program.state() == QProcess::NotRunning, 120000);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(entries(m_dir->path()), QStringList());
}

// A run killed outright leaves its hidden folder; the next run into the
// folder removes it, but not one whose process still runs.
void TestExportCommands::framesLeftByAKilledRun()
{
    QProcess ended;
    ended.start(u"true"_s, QStringList());
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString folder = m_dir->filePath(u"frames"_s);
    const QString stale = u"%1/.frames-%2-AbCdEf"_s.arg(folder).arg(pid);
    const QString live = u"%1/.frames-1-AbCdEf"_s.arg(folder);
    for (const QString &hidden : {stale, live}) {
        QVERIFY(QDir().mkpath(hidden));
        QFile frame(hidden + u"/frame-0001.png"_s);
        QVERIFY(frame.open(QIODevice::WriteOnly));
    }
    const Ran ran = runWith({u"--frames"_s, u"山"_s, folder, u"--size"_s, u"32"_s, u"--speed"_s, u"最快"_s});
    QCOMPARE(ran.status, 0);
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(QFileInfo::exists(live + u"/frame-0001.png"_s));
    QVERIFY(looksRight(folder));
}

// The program itself, with no display to connect to and no agreement asked.
void TestExportCommands::theRealProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<bool>("runtimeFolder");  // whether XDG_RUNTIME_DIR names one of the user's
    QTest::newRow("gif") << QStringList{u"--gif"_s, u"山"_s, u"-o"_s, u"@/shan.gif"_s, u"--size"_s, u"64"_s} << 0
                         << QStringList{u"shan.gif"_s} << true;
    QTest::newRow("sheet") << QStringList{u"--sheet"_s, u"山"_s, u"-o"_s, u"@/shan.pdf"_s} << 0
                           << QStringList{u"shan.pdf"_s} << true;
    QTest::newRow("unknown volume") << QStringList{u"--sheet"_s, u"第3册"_s, u"-o"_s, u"@/x.pdf"_s} << 2
                                    << QStringList() << true;
    QTest::newRow("Qt's display option is no matter")
        << QStringList{u"-display"_s, u":99"_s, u"--strip"_s, u"山"_s, u"-o"_s, u"@/shan.png"_s} << 0
        << QStringList{u"shan.png"_s} << true;
    QTest::newRow("-platform xcb") << QStringList{u"-platform"_s, u"xcb"_s, u"--gif"_s, u"山"_s, u"-o"_s, u"@/x.gif"_s}
                                   << 2 << QStringList() << true;
    // Nothing but the file, and nothing printed, where the runtime folder is
    // missing: no folder of Qt's made in the temporary folder.
    QTest::newRow("strip without a runtime folder")
        << QStringList{u"--strip"_s, u"山"_s, u"-o"_s, u"@/shan.png"_s} << 0 << QStringList{u"shan.png"_s} << false;
    QTest::newRow("gif without a runtime folder")
        << QStringList{u"--gif"_s, u"山"_s, u"--size"_s, u"32"_s, u"-o"_s, u"@/shan.gif"_s} << 0
        << QStringList{u"shan.gif"_s} << false;
}

void TestExportCommands::theRealProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, made);
    QFETCH(bool, runtimeFolder);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    // No agreement was ever given there; the runtime folder keeps Qt quiet.
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.path());
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    environment.insert(u"TMPDIR"_s, temporary.path());
    if (!runtimeFolder)
        environment.remove(u"XDG_RUNTIME_DIR"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), inFolder(arguments));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    if (status == 2)
        QVERIFY2(err.startsWith(u"tulvane: "_s) && err.count(u'\n') == 1, qPrintable(err));
    else
        QCOMPARE(err, QString());
    QCOMPARE(entries(temporary.path()), QStringList());
    QCOMPARE(entries(home.path()), QStringList());
    QCOMPARE(entries(m_dir->path()), made);
    for (const QString &name : made)
        QVERIFY2(looksRight(m_dir->filePath(name)), qPrintable(name));
}

// The program copied alone into a folder: what needs a module it cannot find
// says so in one line with status 2 and makes nothing; the rest works.
void TestExportCommands::withoutItsModules_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");  // part of the one line on stderr
    QTest::addColumn<QStringList>("made");
    QTest::newRow("gif") << QStringList{u"--gif"_s, u"山"_s, u"--size"_s, u"32"_s, u"-o"_s, u"@/shan.gif"_s} << 2
                         << u"the export module is missing: no libtulvane-export.so in "_s
                         << QStringList{u"ink.json"_s};
    QTest::newRow("recognize") << QStringList{u"--recognize"_s, u"@/ink.json"_s} << 2
                               << u"the handwriting module is missing: no libtulvane-handwriting.so in "_s
                               << QStringList{u"ink.json"_s};
    QTest::newRow("report") << QStringList{u"--report"_s, u"-o"_s, u"@/report.csv"_s} << 2
                            << u"the progress module is missing: no libtulvane-progress.so in "_s
                            << QStringList{u"ink.json"_s};
    QTest::newRow("strip") << QStringList{u"--strip"_s, u"山"_s, u"-o"_s, u"@/shan.png"_s} << 0 << QString()
                           << QStringList{u"ink.json"_s, u"shan.png"_s};
    QTest::newRow("sheet") << QStringList{u"--sheet"_s, u"山"_s, u"-o"_s, u"@/shan.pdf"_s} << 0 << QString()
                           << QStringList{u"ink.json"_s, u"shan.pdf"_s};
}

void TestExportCommands::withoutItsModules()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(QStringList, made);
    const QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString program = alone.filePath(u"tulvane"_s);
    QVERIFY(QFile::copy(QStringLiteral(TULVANE_EXECUTABLE), program));
    QFile ink(m_dir->filePath(u"ink.json"_s));
    QVERIFY(ink.open(QIODevice::WriteOnly));
    ink.write("[[[10,10],[90,10]],[[50,0],[50,100]]]");
    ink.close();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    run.setProcessEnvironment(environment);
    run.start(program, inFolder(arguments));
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), status);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    if (status == 2)
        QVERIFY2(err.startsWith(u"tulvane: "_s + said) && err.count(u'\n') == 1, qPrintable(err));
    else
        QCOMPARE(err, QString());
    QCOMPARE(entries(m_dir->path()), made);
    for (const QString &name : made)
        QVERIFY2(name == u"ink.json"_s || looksRight(m_dir->filePath(name)), qPrintable(name));
}

QTEST_MAIN(TestExportCommands)
#include "test_export_commands.moc"
