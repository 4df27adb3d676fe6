// The command line: what the parser makes of the arguments, what each mode
// prints, the lesson list, and the real program run with them.

#include "BoardPlan.h"
#include "CommandLine.h"
#include "Commands.h"
#include "LessonCatalogue.h"
#include "StrokeLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>

using namespace tulvane;
using namespace tulvane::cli;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(tulvane::cli::Options::Mode)

namespace {

struct Ran {
    int status = 0;
    QString out;
    QString err;
};

Ran runWith(const QStringList &arguments)
{
    Ran ran;
    QTextStream out(&ran.out);
    QTextStream err(&ran.err);
    ran.status = run(parseArguments(QStringList{u"tulvane"_s} + arguments), out, err);
    return ran;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void whatEachModePrints_data();
    void whatEachModePrints();
    void theLessonList();
    void theTeachersPageShowsTheList();
    void argumentsThatAreNotText();
    void theRealProgram_data();
    void theRealProgram();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options::Mode>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("app");

    const auto Window = Options::Mode::Window;
    const auto Help = Options::Mode::Help;
    const auto Version = Options::Mode::Version;
    const auto Command = Options::Mode::Command;
    const auto Error = Options::Mode::Error;
    const int widgets = int(AppKind::Widgets);
    const int core = int(AppKind::Core);
    const int offscreen = int(AppKind::OffscreenGui);

    QTest::newRow("nothing: the window") << QStringList() << Window << QString() << widgets;
    QTest::newRow("--list") << QStringList{u"--list"_s} << Command << u"list"_s << core;
    QTest::newRow("--list twice") << QStringList{u"--list"_s, u"--list"_s} << Command << u"list"_s << core;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Help << QString() << core;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Help << QString() << core;
    QTest::newRow("help wins over a command") << QStringList{u"--list"_s, u"--help"_s} << Help << QString() << core;
    QTest::newRow("-v") << QStringList{u"-v"_s} << Version << QString() << core;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Version << QString() << core;
    QTest::newRow("unknown option") << QStringList{u"--lists"_s} << Error << QString() << core;
    QTest::newRow("unknown short option") << QStringList{u"-x"_s} << Error << QString() << core;
    QTest::newRow("a value for --list") << QStringList{u"--list=all"_s} << Error << QString() << core;
    QTest::newRow("an argument") << QStringList{u"山"_s} << Error << QString() << core;
    QTest::newRow("an argument after a command") << QStringList{u"--list"_s, u"more"_s} << Error << QString() << core;
    // Qt's own options for the window are Qt's: they neither count nor fail.
    QTest::newRow("-platform and its value")
        << QStringList{u"-platform"_s, u"offscreen"_s} << Window << QString() << widgets;
    QTest::newRow("--style=fusion with a command")
        << QStringList{u"--style=fusion"_s, u"--list"_s} << Command << u"list"_s << core;
    QTest::newRow("-display and its value")
        << QStringList{u"-display"_s, u":1"_s} << Window << QString() << widgets;
    QTest::newRow("-reverse") << QStringList{u"-reverse"_s} << Window << QString() << widgets;
    // The commands that make files, and what they take besides their value.
    QTest::newRow("--sheet with -o")
        << QStringList{u"--sheet"_s, u"山水火"_s, u"-o"_s, u"a.pdf"_s} << Command << u"sheet"_s << offscreen;
    QTest::newRow("--gif with --output=, --size and --speed")
        << QStringList{u"--gif"_s, u"我"_s, u"--output=a.gif"_s, u"--size"_s, u"64"_s, u"--speed"_s, u"慢速"_s}
        << Command << u"gif"_s << offscreen;
    QTest::newRow("--frames and its folder")
        << QStringList{u"--frames"_s, u"我"_s, u"dir"_s} << Command << u"frames"_s << offscreen;
    QTest::newRow("--frames and -o") << QStringList{u"--frames"_s, u"我"_s, u"-o"_s, u"dir"_s} << Command
                                     << u"frames"_s << offscreen;
    QTest::newRow("--gif without -o") << QStringList{u"--gif"_s, u"我"_s} << Error << QString() << core;
    QTest::newRow("--frames without a folder") << QStringList{u"--frames"_s, u"我"_s} << Error << QString() << core;
    QTest::newRow("--frames and two folders")
        << QStringList{u"--frames"_s, u"我"_s, u"a"_s, u"b"_s} << Error << QString() << core;
    QTest::newRow("--frames with -o and a folder")
        << QStringList{u"--frames"_s, u"我"_s, u"-o"_s, u"a"_s, u"b"_s} << Error << QString() << core;
    QTest::newRow("--strip and an argument")
        << QStringList{u"--strip"_s, u"我"_s, u"-o"_s, u"a.png"_s, u"b"_s} << Error << QString() << core;
    QTest::newRow("--size for --sheet")
        << QStringList{u"--sheet"_s, u"山"_s, u"-o"_s, u"a.pdf"_s, u"--size"_s, u"64"_s} << Error << QString() << core;
    QTest::newRow("--speed without a command") << QStringList{u"--speed"_s, u"中速"_s} << Error << QString() << core;
    QTest::newRow("-o for --list") << QStringList{u"--list"_s, u"-o"_s, u"a.txt"_s} << Error << QString() << core;
    QTest::newRow("-o twice")
        << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"a.gif"_s, u"-o"_s, u"b.gif"_s} << Error << QString() << core;
    QTest::newRow("-platform without its value") << QStringList{u"-platform"_s} << Window << QString() << widgets;
    // A command draws off screen: a platform asked for is refused, not tried.
    QTest::newRow("-platform with an export")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--gif"_s, u"我"_s, u"-o"_s, u"a.gif"_s} << Error << QString() << core;
    QTest::newRow("-platform= with --list")
        << QStringList{u"--list"_s, u"-platform=nosuch"_s} << Error << QString() << core;
    // An empty value is no value; help and version take no argument either.
    QTest::newRow("--size ''")
        << QStringList{u"--gif"_s, u"我"_s, u"-o"_s, u"a.gif"_s, u"--size"_s, QString()} << Error << QString() << core;
    QTest::newRow("--speed=")
        << QStringList{u"--frames"_s, u"我"_s, u"dir"_s, u"--speed="_s} << Error << QString() << core;
    QTest::newRow("--version x") << QStringList{u"--version"_s, u"x"_s} << Error << QString() << core;
    QTest::newRow("--help x") << QStringList{u"--help"_s, u"x"_s} << Error << QString() << core;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Options::Mode, mode);
    QFETCH(QString, command);
    QFETCH(int, app);
    const Options options = parseArguments(QStringList{u"tulvane"_s} + arguments);
    QCOMPARE(options.mode, mode);
    QCOMPARE(options.command, command);
    QCOMPARE(options.error.isEmpty(), mode != Options::Mode::Error);
    QCOMPARE(int(appKind(options)), app);
}

void TestCommandLine::whatEachModePrints_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outStart");  // what the output starts with
    QTest::addColumn<QStringList>("outHolds");
    QTest::addColumn<QString>("err");       // the whole error output

    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"Usage: "_s
                          << QStringList{u"--list"_s, u"--strokes"_s, u"--help"_s, u"--version"_s} << QString();
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"tulvane 2.1\n"_s << QStringList() << QString();
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 2 << QString() << QStringList()
                                    << u"tulvane: Unknown option 'bogus'. See tulvane --help.\n"_s;
    QTest::newRow("an argument") << QStringList{u"山"_s} << 2 << QString() << QStringList()
                                 << u"tulvane: Unexpected argument '山'. See tulvane --help.\n"_s;
    // --strokes: one line per stroke, number and name, for teachers and scripts.
    QTest::newRow("strokes") << QStringList{u"--strokes"_s, u"好"_s} << 0
                             << u"1\t撇点\n2\t撇\n3\t提\n4\t横撇\n5\t弯钩\n6\t横\n"_s << QStringList() << QString();
    QTest::newRow("strokes of a 横折斜钩") << QStringList{u"--strokes=飞"_s} << 0
                                          << u"1\t横折斜钩\n2\t撇\n3\t点\n"_s << QStringList() << QString();
    QTest::newRow("strokes of two characters") << QStringList{u"--strokes"_s, u"好的"_s} << 2 << QString()
                                               << QStringList() << u"tulvane: 好的 is not one character\n"_s;
    QTest::newRow("strokes of nothing") << QStringList{u"--strokes="_s} << 2 << QString() << QStringList()
                                        << u"tulvane: no character given\n"_s;
    QTest::newRow("strokes of a character without data") << QStringList{u"--strokes"_s, u"a"_s} << 2 << QString()
                                                         << QStringList() << u"tulvane: no stroke data for a\n"_s;
    QTest::newRow("a newline in a value")
        << QStringList{u"--gif"_s, u"山"_s, u"-o"_s, u"a\nb.gif"_s, u"--speed"_s, u"快\n\x1b[2J"_s} << 2 << QString()
        << QStringList() << u"tulvane: unknown speed 快\\n\\x1B[2J (one of 慢速, 中速, 快速, 最快)\n"_s;
    QTest::newRow("a newline in an unknown option") << QStringList{u"--a\rb"_s} << 2 << QString() << QStringList()
                                                    << u"tulvane: Unknown option 'a\\rb'. See tulvane --help.\n"_s;
    QTest::newRow("a command twice")
        << QStringList{u"--gif"_s, u"山"_s, u"--gif"_s, u"水"_s, u"-o"_s, u"a.gif"_s} << 2 << QString() << QStringList()
        << u"tulvane: Option --gif is given more than once. See tulvane --help.\n"_s;
}

void TestCommandLine::whatEachModePrints()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outStart);
    QFETCH(QStringList, outHolds);
    QFETCH(QString, err);
    const Ran ran = runWith(arguments);
    QCOMPARE(ran.status, status);
    QVERIFY2(ran.out.startsWith(outStart), qPrintable(ran.out));
    if (outStart.isEmpty())
        QCOMPARE(ran.out, QString());
    for (const QString &held : outHolds)
        QVERIFY2(ran.out.contains(held), qPrintable(held));
    QCOMPARE(ran.err, err);
}

// One line per tile, in lesson and tile order: the 441 characters of the
// lessons, 北 twice (lessons 27 and 55); lesson 24's tile 9 is 园.
void TestCommandLine::theLessonList()
{
    const Ran ran = runWith({u"--list"_s});
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QString());
    QVERIFY(ran.out.endsWith(u'\n'));
    const QStringList lines = ran.out.chopped(1).split(u'\n');
    QCOMPARE(lines.first(), u"volume\tlesson\tcharacter\tpinyin\tstrokes\twords"_s);

    qsizetype line = 1;
    for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
        for (const QString &character : BoardPlan::tileChars(lesson)) {
            QVERIFY2(line < lines.size(), "a line for every tile");
            const QStringList fields = lines[line++].split(u'\t');
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields[0], QString::number(lesson <= 23 ? 1 : 2));
            QCOMPARE(fields[1], LessonCatalogue::label(lesson));
            QCOMPARE(fields[2], character);
            const auto strokes = StrokeLibrary::builtIn().find(character.toUcs4().value(0));
            QVERIFY(strokes);
            QCOMPARE(fields[4], QString::number(strokes->strokes.size()));
            QVERIFY2(fields[5].split(u"，"_s).size() == 2, qPrintable(fields[5]));
        }
    }
    QCOMPARE(line, lines.size());
    QCOMPARE(lines.size(), 1 + 441);
    QVERIFY(lines.contains(u"1\t第1册看图读拼音识字3\t山\tshān\t3\t山水，火山"_s));
    QVERIFY(lines.contains(u"1\t第1册第1课\t了\tle\t2\t好了，来了"_s));
    QVERIFY(lines.contains(u"2\t第2册第6课\t绿\tlǜ\t11\t绿色，绿叶"_s));
    QVERIFY(lines.contains(u"2\t第2册识字学词学句一1\t园\tyuán\t7\t公园，花园"_s));
    QVERIFY(lines.contains(u"2\t第2册识字学词学句二2\t北\tběi\t5\t北方，北京"_s));
    QVERIFY(lines.contains(u"2\t第2册识字学词学句一4\t北\tběi\t5\t北方，北京"_s));
}

// docs/lesson-characters.md shows the list as a table, written from it by
// tools/lessonwords/doctable.mjs; the two must not drift apart.
void TestCommandLine::theTeachersPageShowsTheList()
{
    QFile page(QStringLiteral(TULVANE_SOURCE_DIR "/docs/lesson-characters.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype begin = text.indexOf(u"<!-- table: written by tools/lessonwords/doctable.mjs from `tulvane --list` -->"_s);
    const qsizetype end = text.indexOf(u"<!-- end of table -->"_s);
    QVERIFY(begin >= 0 && end > begin);
    QStringList rows = text.mid(begin, end - begin).split(u'\n', Qt::SkipEmptyParts).mid(1);
    QVERIFY(rows.size() > 2);
    rows.removeAt(1);  // the |---| line

    QStringList expected;
    const QStringList lines = runWith({u"--list"_s}).out.chopped(1).split(u'\n');
    for (const QString &line : lines)
        expected << u"| "_s + line.split(u'\t').join(u" | "_s) + u" |"_s;
    QCOMPARE(rows, expected);
}

// The program itself: the same output, with no display at all.
// main()'s arguments as bytes: a file name that is not UTF-8 could only be
// written under another name, so it is refused, its bytes shown escaped.
void TestCommandLine::argumentsThatAreNotText()
{
    const char *const good[] = {"tulvane", "--gif", "\xe5\xb1\xb1", "-o", "\xe5\xb1\xb1.gif"};
    const Options text = parseArguments(5, good);
    QCOMPARE(text.mode, Options::Mode::Command);
    QCOMPARE(text.value, u"山"_s);
    QCOMPARE(text.output, u"山.gif"_s);

    const char *const bad[] = {"tulvane", "--gif", "\xe5\xb1\xb1", "-o", "a\xff\n.gif"};
    const Options options = parseArguments(5, bad);
    QCOMPARE(options.mode, Options::Mode::Error);
    QString err;
    QTextStream errStream(&err);
    QString out;
    QTextStream outStream(&out);
    QCOMPARE(run(options, outStream, errStream), 2);
    QCOMPARE(err, u"tulvane: Argument 'a\\xFF\\x0A.gif' is not UTF-8 text. See tulvane --help.\n"_s);
}

void TestCommandLine::theRealProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("lines");  // of the output, or of the error output when status is 2
    QTest::newRow("--list") << QStringList{u"--list"_s} << 0 << u"volume\tlesson\tcharacter\tpinyin\tstrokes\twords"_s
                            << 442;
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << u"tulvane 2.1"_s << 1;
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 2
                                    << u"tulvane: Unknown option 'bogus'. See tulvane --help."_s << 1;
    QTest::newRow("-platform with an export")
        << QStringList{u"-platform"_s, u"xcb"_s, u"--strip"_s, u"山"_s, u"-o"_s, u"/nonexistent/s.png"_s} << 2
        << u"tulvane: Option -platform applies to the window only. See tulvane --help."_s << 1;
    QTest::newRow("an unknown -platform with an export")
        << QStringList{u"--strip"_s, u"山"_s, u"-o"_s, u"/nonexistent/s.png"_s, u"-platform"_s, u"nosuch"_s} << 2
        << u"tulvane: Option -platform applies to the window only. See tulvane --help."_s << 1;
}

void TestCommandLine::theRealProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, firstLine);
    QFETCH(int, lines);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    const QString &shown = status == 2 ? err : out;
    QCOMPARE(status == 2 ? out : err, QString());
    QCOMPARE(shown.section(u'\n', 0, 0), firstLine);
    QCOMPARE(shown.count(u'\n'), lines);
}

// Output lost on a full disk is an error: one line, status 2.
void TestCommandLine::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--list") << QStringList{u"--list"_s};
    QTest::newRow("--help") << QStringList{u"--help"_s};
    QTest::newRow("--version") << QStringList{u"--version"_s};
}

void TestCommandLine::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.setStandardOutputFile(u"/dev/full"_s);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             u"tulvane: cannot write the output: No space left on device\n"_s);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
