#include "LessonCatalogue.h"
#include "QueryScan.h"
#include "ScriptCatalogue.h"

#include <QTest>

#include <vector>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(std::vector<QString>)

namespace {

QueryScanResult scanLessons(const QString &text)
{
    return scanQuery(text, LessonCatalogue::lessonChars());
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
    // Against the program's own lessons. play is (0, 0) when nothing plays.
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
        QTest::newRow("later lesson: found, nothing plays") << u"早"_s << true << 0 << 0;
        QTest::newRow("北 in lessons 27 and 55") << u"北"_s << true << 0 << 0;
        QTest::newRow("园 is in lesson 24's entry") << u"园"_s << true << 0 << 0;
        QTest::newRow("last character of lesson 57") << u"赶"_s << true << 0 << 0;
        QTest::newRow("Latin letter") << u"a"_s << false << 0 << 0;
        QTest::newRow("digit") << u"1"_s << false << 0 << 0;
        QTest::newRow("space") << u" "_s << false << 0 << 0;
        QTest::newRow("empty") << QString() << false << 0 << 0;
        QTest::newRow("Han character in no lesson") << u"龙"_s << false << 0 << 0;
        QTest::newRow("traditional form is another character") << u"門"_s << false << 0 << 0;
        QTest::newRow("full-width comma") << u"，"_s << false << 0 << 0;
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

    // Every scripted character plays its own script; every character of the
    // later lessons is found and plays nothing.
    void everyCharacterOfTheLessons()
    {
        for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
            for (int k = 1; k <= LessonCatalogue::length(lesson); ++k) {
                const QString c = LessonCatalogue::character(lesson, k);
                const QueryScanResult result = scanLessons(c);
                QVERIFY2(result.found, qPrintable(c));
                if (lesson <= 5) {
                    QVERIFY2(result.play.has_value(), qPrintable(c));
                    QCOMPARE(*result.play, (ScriptPlace{lesson, k}));
                    QCOMPARE(ScriptCatalogue::lookup(lesson, k)->Glyph, c);
                } else {
                    QVERIFY2(!result.play, qPrintable(c));
                }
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

        const QueryScanResult result = scanQuery(text, entries);
        QCOMPARE(result.found, found);
        QCOMPARE(result.play.has_value(), lesson != 0);
        if (result.play)
            QCOMPARE(*result.play, (ScriptPlace{lesson, position}));
    }
};

QTEST_APPLESS_MAIN(TestQueryScan)
#include "test_query_scan.moc"
