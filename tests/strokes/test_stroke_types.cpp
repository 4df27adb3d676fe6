// Tests of the stroke types in the embedded data: every stroke of every
// character has one, the names of a hand-checked set of characters are
// right, that set covers every name the lesson characters use, and the
// teachers' tables in docs/ say what the data holds.

#include "LessonCatalogue.h"
#include "StrokeLibrary.h"
#include "StrokeTypes.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checked by hand against the standard stroke names taught in school.
const QList<QPair<QString, QString>> &handChecked()
{
    static const QList<QPair<QString, QString>> rows = {
        {u"我"_s, u"撇 横 竖钩 提 斜钩 撇 点"_s},
        {u"水"_s, u"竖钩 横撇 撇 捺"_s},
        {u"马"_s, u"横折 竖折折钩 横"_s},
        {u"九"_s, u"撇 横折弯钩"_s},
        {u"飞"_s, u"横折斜钩 撇 点"_s},
        {u"风"_s, u"撇 横折斜钩 撇 点"_s},
        {u"气"_s, u"撇 横 横 横折斜钩"_s},
        {u"汽"_s, u"点 点 提 撇 横 横 横折斜钩"_s},
        {u"比"_s, u"横 竖提 撇 竖弯钩"_s},
        {u"月"_s, u"撇 横折钩 横 横"_s},
        {u"子"_s, u"横撇 弯钩 横"_s},
        {u"山"_s, u"竖 竖折 竖"_s},
        {u"四"_s, u"竖 横折 撇 竖弯 横"_s},
        {u"女"_s, u"撇点 撇 横"_s},
        {u"它"_s, u"点 点 横钩 撇 竖弯钩"_s},
        {u"说"_s, u"点 横折提 点 撇 竖 横折 横 撇 竖弯钩"_s},
        {u"这"_s, u"点 横 撇 点 点 横折折撇 捺"_s},
        {u"阳"_s, u"横撇弯钩 竖 竖 横折 横 横"_s},
        {u"心"_s, u"点 卧钩 点 点"_s},
        {u"没"_s, u"点 点 提 撇 横折弯 横撇 捺"_s},
        {u"奶"_s, u"撇点 撇 提 横折折折钩 撇"_s},
        // Rising strokes are 提, wherever the part that holds them stands.
        {u"好"_s, u"撇点 撇 提 横撇 弯钩 横"_s},
        {u"妈"_s, u"撇点 撇 提 横折 竖折折钩 横"_s},
        {u"姐"_s, u"撇点 撇 提 竖 横折 横 横 横"_s},
        {u"她"_s, u"撇点 撇 提 横折钩 竖 竖弯钩"_s},
        {u"虫"_s, u"竖 横折 横 竖 提 点"_s},
        {u"虾"_s, u"竖 横折 横 竖 提 点 横 竖 点"_s},
        {u"蛙"_s, u"竖 横折 横 竖 提 点 横 竖 横 横 竖 横"_s},
        {u"身"_s, u"撇 竖 横折钩 横 横 提 撇"_s},
        {u"谢"_s, u"点 横折提 撇 竖 横折钩 横 横 提 撇 横 竖钩 点"_s},
        {u"非"_s, u"竖 横 横 提 竖 横 横 横"_s},
        {u"船"_s, u"撇 撇 横折钩 点 提 点 撇 横折弯 竖 横折 横"_s},
        {u"领"_s, u"撇 点 点 横撇 点 横 撇 竖 横折 撇 点"_s},
        {u"楼"_s, u"横 竖 撇 点 点 撇 横 竖 撇 点 撇点 撇 横"_s},
        // Written in the standard order, where the data had it otherwise.
        {u"肠"_s, u"撇 横折钩 横 横 横折折折钩 撇 撇"_s},
        {u"东"_s, u"横 撇折 竖钩 撇 点"_s},
    };
    return rows;
}

QStringList names(char32_t c)
{
    QStringList result;
    const auto found = StrokeLibrary::builtIn().find(c);
    if (found) {
        for (const Stroke &stroke : found->strokes)
            result.append(strokeTypeName(stroke.type));
    }
    return result;
}

} // namespace

class TestStrokeTypes : public QObject {
    Q_OBJECT

private slots:
    void namesOfHandCheckedCharacters_data();
    void namesOfHandCheckedCharacters();
    void handCheckedSetCoversTheLessons();
    void everyStrokeOfEveryCharacterHasAType();
    void theTablesInDocsSayWhatTheDataHolds_data();
    void theTablesInDocsSayWhatTheDataHolds();
};

void TestStrokeTypes::namesOfHandCheckedCharacters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("expected");
    for (const auto &[character, expected] : handChecked())
        QTest::newRow(qPrintable(character)) << character << expected;
}

void TestStrokeTypes::namesOfHandCheckedCharacters()
{
    QFETCH(QString, character);
    QFETCH(QString, expected);
    QCOMPARE(names(character.toUcs4().value(0)).join(u' '), expected);
}

void TestStrokeTypes::handCheckedSetCoversTheLessons()
{
    QSet<QString> checked;
    for (const auto &row : handChecked()) {
        for (const QString &name : row.second.split(u' '))
            checked.insert(name);
    }
    QStringList missing;
    for (const QString &chars : LessonCatalogue::lessonChars()) {
        for (const uint c : chars.toUcs4()) {
            for (const QString &name : names(c)) {
                if (!checked.contains(name) && !missing.contains(name))
                    missing.append(name);
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TestStrokeTypes::everyStrokeOfEveryCharacterHasAType()
{
    // One type per stroke, each a named one: the type sequence agrees with
    // the stroke data's count for every character.
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    const std::vector<char32_t> all = library.characters();
    QVERIFY(!all.empty());
    for (const char32_t c : all) {
        const auto found = library.find(c);
        QVERIFY(found.has_value());
        for (std::size_t i = 0; i < found->strokes.size(); ++i) {
            const StrokeType type = found->strokes[i].type;
            QVERIFY2(type != StrokeType::None && !strokeTypeName(type).isEmpty(),
                     qPrintable(QString::fromUcs4(&c, 1) + u' ' + QString::number(i + 1)));
        }
    }
    // The table itself: every code has its own name.
    QSet<QString> distinct;
    for (quint8 code = 1; code <= LastStrokeTypeCode; ++code)
        distinct.insert(strokeTypeName(static_cast<StrokeType>(code)));
    QCOMPARE(distinct.size(), int(LastStrokeTypeCode));
    QVERIFY(strokeTypeName(StrokeType::None).isEmpty());
}

// docs/stroke-names.md and docs/stroke-order.md are written by the data's
// generator; each row names a character, a stroke and the name the program
// shows (or, for the order, the names of all its strokes in writing order).
void TestStrokeTypes::theTablesInDocsSayWhatTheDataHolds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("strokeColumn");  // -1: the row gives all strokes
    QTest::addColumn<int>("nameColumn");
    QTest::addColumn<QString>("mustHold");  // a row the issue that asked for the table names
    QTest::newRow("names") << u"stroke-names.md"_s << 1 << 3 << u"| 好 | 3 | 横 | 提 |"_s;
    QTest::newRow("order") << u"stroke-order.md"_s << -1 << 4 << u"| 肠 |"_s;
}

void TestStrokeTypes::theTablesInDocsSayWhatTheDataHolds()
{
    QFETCH(QString, file);
    QFETCH(int, strokeColumn);
    QFETCH(int, nameColumn);
    QFETCH(QString, mustHold);
    QFile table(QStringLiteral(TULVANE_SOURCE_DIR "/docs/") + file);
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(table.readAll()).split(u'\n');
    int rows = 0;
    bool held = false;
    for (const QString &line : lines) {
        held = held || line.startsWith(mustHold);
        const QStringList cells = line.split(u'|');
        // | 字 | ... | : a leading and a trailing empty cell around the columns.
        if (cells.size() < 4 || !line.startsWith(u"| "_s) || line.startsWith(u"| 字"_s))
            continue;
        const QStringList columns = cells.mid(1, cells.size() - 2);
        const QList<uint> character = columns[0].trimmed().toUcs4();
        QCOMPARE(character.size(), 1);
        const QStringList shown = names(character.front());
        QVERIFY2(!shown.isEmpty(), qPrintable(line));
        const QString name = columns[nameColumn].trimmed();
        if (strokeColumn < 0) {
            QCOMPARE(shown.join(u' '), name);
        } else {
            const int stroke = columns[strokeColumn].trimmed().toInt();
            QVERIFY2(stroke >= 1 && stroke <= shown.size(), qPrintable(line));
            QCOMPARE(shown[stroke - 1], name);
        }
        ++rows;
    }
    QVERIFY2(rows > 0, "the table has rows");
    QVERIFY2(held, qPrintable(mustHold));
}

QTEST_GUILESS_MAIN(TestStrokeTypes)
#include "test_stroke_types.moc"
