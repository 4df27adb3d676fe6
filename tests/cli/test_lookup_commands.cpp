// --find and --recognize, run as the real program without a display: what
// they print for a parent at a terminal or a script, and how they fail.

#include "StrokeLibrary.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Ran {
    int status = -1;
    QStringList lines;
    QString err;
};

Ran runProgram(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TULVANE_EXECUTABLE), arguments);
    Ran ran;
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return ran;
    ran.status = program.exitCode();
    ran.lines = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ran.err = QString::fromUtf8(program.readAllStandardError());
    return ran;
}

// The character's medians as JSON strokes in a box of `side`, y downward.
QByteArray medianJson(const QString &glyph, double side)
{
    QJsonArray strokes;
    const std::optional<CharacterStrokes> data = StrokeLibrary::builtIn().find(glyph.toUcs4().first());
    for (const Stroke &stroke : data->strokes) {
        QJsonArray points;
        for (const QPointF &p : stroke.median)
            points.append(QJsonArray{p.x() * side / 1024, (900 - p.y()) * side / 1024});
        strokes.append(points);
    }
    return QJsonDocument(strokes).toJson(QJsonDocument::Compact);
}

} // namespace

class TestLookupCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find_data();
    void find();
    void recognize_data();
    void recognize();
};

void TestLookupCommands::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("shan") << u"shan"_s << 0 << u"山\tshān\t第1册看图读拼音识字3"_s;
    QTest::newRow("lv") << u"lv"_s << 0 << u"绿\tlǜ\t第2册第6课"_s;
    QTest::newRow("outside the lessons, a tone") << u"zhuai4"_s << 0 << u"拽\tzhuài"_s;
    QTest::newRow("no such syllable") << u"zhuangg"_s << 1 << QString();
    QTest::newRow("a character") << u"山"_s << 2 << QString();
    QTest::newRow("empty") << QString() << 2 << QString();
}

void TestLookupCommands::find()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, firstLine);
    const Ran ran = runProgram({u"--find"_s, query});
    QCOMPARE(ran.status, status);
    QCOMPARE(ran.lines.value(0), firstLine);
    if (status != 0)
        QVERIFY2(ran.err.startsWith(u"tulvane: "_s) && ran.err.count(u'\n') == 1, qPrintable(ran.err));
    for (const QString &line : ran.lines) {
        const QStringList fields = line.split(u'\t');
        QVERIFY2(fields.size() == 2 || fields.size() == 3, qPrintable(line));
        QCOMPARE(fields[0].toUcs4().size(), 1);
    }
}

void TestLookupCommands::recognize_data()
{
    QTest::addColumn<QByteArray>("json");  // null: no such file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("first");
    QTest::newRow("山 in a box of 1") << medianJson(u"山"_s, 1) << 0 << u"山"_s;
    QTest::newRow("绿 in a box of 5000") << medianJson(u"绿"_s, 5000) << 0 << u"绿"_s;
    QTest::newRow("no file") << QByteArray() << 2 << QString();
    QTest::newRow("not JSON") << QByteArray("[[[1,2]") << 2 << QString();
    QTest::newRow("no strokes") << QByteArray("[]") << 2 << QString();
    QTest::newRow("an empty stroke") << QByteArray("[[[1,2],[3,4]],[]]") << 2 << QString();
    QTest::newRow("a point of three") << QByteArray("[[[1,2,3]]]") << 2 << QString();
    QTest::newRow("a point of text") << QByteArray("[[[\"1\",2]]]") << 2 << QString();
    QTest::newRow("an object") << QByteArray("{\"strokes\":[]}") << 2 << QString();
}

void TestLookupCommands::recognize()
{
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    QFETCH(QString, first);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"strokes.json"_s);
    if (!json.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    const Ran ran = runProgram({u"--recognize"_s, path});
    QCOMPARE(ran.status, status);
    if (status == 0) {
        QVERIFY(ran.lines.size() >= 1 && ran.lines.size() <= 10);
        QCOMPARE(ran.lines.first(), first);
        for (const QString &line : ran.lines)
            QCOMPARE(line.toUcs4().size(), 1);
    } else {
        QVERIFY(ran.lines.isEmpty());
        QVERIFY2(ran.err.startsWith(u"tulvane: "_s) && ran.err.count(u'\n') == 1, qPrintable(ran.err));
    }
}

QTEST_GUILESS_MAIN(TestLookupCommands)
#include "test_lookup_commands.moc"
