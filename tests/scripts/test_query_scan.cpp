#include "CharacterRecords.h"
#include "LessonCatalogue.h"
#include "QueryScan.h"
#include "ScriptCatalogue.h"
#include "StrokeLibrary.h"

#include <QTest>

#include <vector>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(std::vector<QString>)

namespace {

// The scan as the query runs it: a lesson character has a record when the
// built-in scripts or the stroke data have it.
QueryScanResult scanLessons(const QString &text)
{
    return scanQuery(text, LessonCatalogue::lessonChars(), [](int lesson, int position) {
        return CharacterRecords::has(LessonCatalogue::character(lesson, position).toUcs4().value(0));
    });
}

// For the made-up tables: only the places of the built-in scripts have records.
bool builtInPlace(int lesson, int position)
{
    return ScriptCatalogue::lookup(lesson, position) != nullptr;
}

// A made-up lesson table, lesson 1 first.
std::vector<QString> table(std::initializer_list<QString> entries)
{
    return std::vector<QString>(entries);
}

} // namespace

class TestQueryScan : public QObject {
    Q_OBJECT

private slots:
    // Against the program's own lessons, where every character has a record.
    void againstTheLessons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("position");

        QTest::newRow("first character of the first lesson") << u"一"_s << true << 1 << 1;
        QTest::newRow("only the first character counts") << u"山水"_s << true << 3 << 1;
        QTest::newRow("last character of lesson 5") << u"小"_s << true << 5 << 5;
        QTest::newRow("leading text is not skipped") << u"x山"_s << false << 0 << 0;
        QTest::newRow("first character of lesson 6") << u"早"_s << true << 6 << 1;
        QTest::newRow("北: the first of lessons 27 and 55") << u"北"_s << true << 27 << 11;
        QTest::newRow("园 is in lesson 24's entry") << u"园"_s << true << 24 << 9;
        QTest::newRow("圆 is in lesson 40's entry") << u"圆"_s << true << 40 << 5;
        QTest::newRow("last character of lesson 57") << u"赶"_s << true << 57 << 13;
        QTest::newRow("Latin letter") << u"a"_s << false << 0 << 0;
        QTest::newRow("empty") << QString() << false << 0 << 0;
        QTest::newRow("Han character in no lesson") << u"龙"_s << false << 0 << 0;
        QTest::newRow("character outside the BMP") << u"𠀀一"_s << false << 0 << 0;
    }
    void againstTheLessons()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(int, lesson);
        QFETCH(int, position);

        const QueryScanResult result = scanLessons(text);
        QCOMPARE(result.found, found);
        QCOMPARE(result.play.has_value(), lesson != 0);
        if (result.play) {
            QCOMPARE(result.play->lesson, lesson);
            QCOMPARE(result.play->tilePosition, position);
        }
    }

    // What the query writes: the built-in script of the 23, a record from
    // the stroke data for every other character the data has, in a lesson
    // or not; nothing for a character without data. strokes 0: nothing.
    void whatTheQueryWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<int>("toneMark");  // 0: none
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("strokes");

        QTest::newRow("built-in script")
            << u"山水"_s << u"山"_s << true << u"shan"_s << 0x02C9 << u"山水，火山 "_s << 3;
        QTest::newRow("lesson character")
            << u"早"_s << u"早"_s << false << u"zao"_s << 0x02C7 << u"早上，早晨"_s << 6;
        QTest::newRow("neutral tone") << u"了"_s << u"了"_s << false << u"le"_s << 0 << u"好了，来了"_s << 2;
        QTest::newRow("second tone") << u"学"_s << u"学"_s << false << u"xue"_s << 0x02CA << u"上学，学生"_s << 8;
        QTest::newRow("ü, fourth tone") << u"绿"_s << u"绿"_s << false << u"lü"_s << 0x02CB << u"绿色，绿叶"_s << 11;
        QTest::newRow("ü, third tone") << u"女"_s << u"女"_s << false << u"nü"_s << 0x02C7 << u"女儿，女孩"_s << 3;
        QTest::newRow("typed 园, not the 圆 of lesson 24's tile")
            << u"园"_s << u"园"_s << false << u"yuan"_s << 0x02CA << u"公园，花园"_s << 7;
        QTest::newRow("outside the lessons: the query's own word group")
            << u"龙"_s << u"龙"_s << false << u"long"_s << 0x02CA << u"龙头，龙船"_s << 5;
        QTest::newRow("outside the lessons: the common reading, not the first listed")
            << u"切"_s << u"切"_s << false << u"qie"_s << 0x02C9 << u"切块，切开"_s << 4;
        QTest::newRow("Latin letter") << u"a"_s << QString() << false << QString() << 0 << QString() << 0;
        QTest::newRow("traditional form, no data") << u"門"_s << QString() << false << QString() << 0 << QString() << 0;
        QTest::newRow("outside the BMP") << u"𠀀"_s << QString() << false << QString() << 0 << QString() << 0;
        QTest::newRow("empty") << QString() << QString() << false << QString() << 0 << QString() << 0;
    }
    void whatTheQueryWrites()
    {
        QFETCH(QString, text);
        QFETCH(QString, glyph);
        QFETCH(bool, builtIn);
        QFETCH(QString, pinyin);
        QFETCH(int, toneMark);
        QFETCH(QString, words);
        QFETCH(int, strokes);

        const std::optional<CharacterScript> record = queryRecord(text);
        QCOMPARE(record.has_value(), strokes != 0);
        if (!record)
            return;
        QCOMPARE(record->Glyph, glyph);
        QCOMPARE(record->Sweeps.empty(), !builtIn);
        QVERIFY(record->Strokes);  // the pen writes along it, and the built-in steps find their strokes by it
        QCOMPARE(record->Pinyin, pinyin);
        QCOMPARE(record->ToneMark, toneMark ? QString(QChar(toneMark)) : QString());
        QCOMPARE(record->WordGroup, words);
        QCOMPARE(int(record->StrokeCount), strokes);
    }

    // Every character of the lessons is found in the first lesson that has
    // it, and the query writes that character.
    void everyCharacterOfTheLessons()
    {
        for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
            for (int k = 1; k <= LessonCatalogue::length(lesson); ++k) {
                const QString c = LessonCatalogue::character(lesson, k);
                const QueryScanResult result = scanLessons(c);
                QVERIFY2(result.found && result.play, qPrintable(c));
                QVERIFY2(result.play->lesson <= lesson, qPrintable(c));
                QCOMPARE(LessonCatalogue::character(result.play->lesson, result.play->tilePosition), c);
                const std::optional<CharacterScript> record = queryRecord(c);
                QVERIFY2(record, qPrintable(c));
                QCOMPARE(record->Glyph, c);
            }
        }
    }

    // The scan over other tables: positions count code points, a hit without
    // a script does not end the scan, and the lowest scripted hit wins.
    void scanRules_data()
    {
        QTest::addColumn<std::vector<QString>>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("position");

        QTest::newRow("position counts code points, not UTF-16 units")
            << table({u"𠀀三"_s}) << u"三"_s << true << 1 << 2;
        QTest::newRow("characters sharing a high surrogate differ")
            << table({u"𠀀𠀁"_s}) << u"𠀁"_s << true << 1 << 2;
        QTest::newRow("first occurrence within an entry counts")
            << table({u"七一一"_s}) << u"一"_s << true << 1 << 2;
        QTest::newRow("unscripted hit, scan goes on to a scripted one")
            << table({u""_s, u""_s, u"山石田土早"_s, u"早"_s}) << u"早"_s << true << 4 << 1;
        QTest::newRow("lowest scripted lesson wins")
            << table({u""_s, u"九"_s, u""_s, u""_s, u"一九"_s}) << u"九"_s << true << 2 << 1;
        QTest::newRow("unscripted hits only")
            << table({u""_s, u""_s, u"山石田土早"_s, u"日月水火早"_s}) << u"早"_s << true << 0 << 0;
        QTest::newRow("empty table") << table({}) << u"一"_s << false << 0 << 0;
    }
    void scanRules()
    {
        QFETCH(std::vector<QString>, entries);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(int, lesson);
        QFETCH(int, position);

        const QueryScanResult result = scanQuery(text, entries, builtInPlace);
        QCOMPARE(result.found, found);
        QCOMPARE(result.play.has_value(), lesson != 0);
        if (result.play)
            QCOMPARE(*result.play, (ScriptPlace{lesson, position}));
    }
};

QTEST_APPLESS_MAIN(TestQueryScan)
#include "test_query_scan.moc"
