// The commands that make files: what they write, their one-line errors with
// status 2 that leave no file, and the real program run without a display.

#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace tulvane;
using namespace tulvane::cli;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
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

} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void commands_data();
    void commands();
    void theRealProgram_data();
    void theRealProgram();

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

// The program itself, with no display to connect to and no agreement asked.
void TestExportCommands::theRealProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("made");
    QTest::newRow("gif") << QStringList{u"--gif"_s, u"山"_s, u"-o"_s, u"@/shan.gif"_s, u"--size"_s, u"64"_s} << 0
                         << QStringList{u"shan.gif"_s};
    QTest::newRow("sheet") << QStringList{u"--sheet"_s, u"山"_s, u"-o"_s, u"@/shan.pdf"_s} << 0
                           << QStringList{u"shan.pdf"_s};
    QTest::newRow("unknown volume") << QStringList{u"--sheet"_s, u"第3册"_s, u"-o"_s, u"@/x.pdf"_s} << 2
                                    << QStringList();
}

void TestExportCommands::theRealProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, made);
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
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), inFolder(arguments));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    if (status == 2)
        QVERIFY2(err.startsWith(u"tulvane: "_s) && err.count(u'\n') == 1, qPrintable(err));
    QCOMPARE(entries(m_dir->path()), made);
    for (const QString &name : made)
        QVERIFY2(looksRight(m_dir->filePath(name)), qPrintable(name));
}

QTEST_MAIN(TestExportCommands)
#include "test_export_commands.moc"
