#include "LessonCatalogue.h"
#include "NumberText.h"
#include "WalkRules.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

class TestWalkRules : public QObject {
    Q_OBJECT

private slots:
    // Start from the two boxes, then the first tick: the lesson box Start
    // leaves, the cursor it sets, and what the first tick runs, writes and
    // shows. run 0: no lesson run.
    void startThenFirstTick_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<double>("cursorBefore");
        QTest::addColumn<QString>("startedLesson");
        QTest::addColumn<double>("startCursor");
        QTest::addColumn<int>("lessonIndex");
        QTest::addColumn<QString>("tickedLesson");
        QTest::addColumn<QString>("shownVolume");
        QTest::addColumn<QString>("shownLesson");

        QTest::newRow("1/01: first unit")
            << u"1"_s << u"01"_s << -5.0 << u"01"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/1: lesson 1, not the first unit")
            << u"1"_s << u"1"_s << -5.0 << u"1"_s << 0.0 << 6 << u"1"_s << u"1"_s << u" 1"_s;
        QTest::newRow("1/13")
            << u"1"_s << u"13"_s << -5.0 << u"13"_s << 12.0 << 18 << u"13"_s << u"1"_s << u" 13"_s;
        QTest::newRow("1/0: fifth unit")
            << u"1"_s << u"0"_s << -5.0 << u"0"_s << -1.0 << 5 << u"05"_s << u"1"_s << u"05"_s;
        QTest::newRow("1/00: fifth unit")
            << u"1"_s << u"00"_s << -5.0 << u"00"_s << -1.0 << 5 << u"05"_s << u"1"_s << u"05"_s;
        QTest::newRow("1/05")
            << u"1"_s << u"05"_s << -5.0 << u"05"_s << -1.0 << 5 << u"05"_s << u"1"_s << u"05"_s;
        QTest::newRow("1/06 counts as 6")
            << u"1"_s << u"06"_s << -5.0 << u"06"_s << 5.0 << 11 << u"6"_s << u"1"_s << u" 6"_s;
        QTest::newRow("1/31 is too large")
            << u"1"_s << u"31"_s << 7.0 << u"01"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/30 runs into volume 2")
            << u"1"_s << u"30"_s << -5.0 << u"30"_s << 29.0 << 35 << u"30"_s << u"2"_s << u" 8"_s;
        QTest::newRow("1/-3: accepted, first tick restarts")
            << u"1"_s << u"-3"_s << -5.0 << u"-3"_s << -4.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/-9: clamped to -5")
            << u"1"_s << u"-9"_s << 3.0 << u"-9"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/-4: exactly -5")
            << u"1"_s << u"-4"_s << 3.0 << u"-4"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/ab reads as 0, first tick restarts")
            << u"1"_s << u"ab"_s << -5.0 << u"ab"_s << -1.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/1a reads as 1")
            << u"1"_s << u"1a"_s << -5.0 << u"1a"_s << 0.0 << 6 << u"1"_s << u"1"_s << u" 1"_s;
        QTest::newRow("1/empty")
            << u"1"_s << u""_s << 9.0 << u"01"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/one space")
            << u"1"_s << u" "_s << 9.0 << u"01"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("1/123 is too long")
            << u"1"_s << u"123"_s << 9.0 << u"01"_s << -5.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("2/01: first group unit, box kept")
            << u"2"_s << u"01"_s << -5.0 << u"01"_s << 18.0 << 24 << u"01"_s << u"2"_s << u"01"_s;
        QTest::newRow("2/04")
            << u"2"_s << u"04"_s << -5.0 << u"04"_s << 21.0 << 27 << u"04"_s << u"2"_s << u"04"_s;
        QTest::newRow("2/4: lesson 4, not the unit")
            << u"2"_s << u"4"_s << -5.0 << u"4"_s << 25.0 << 31 << u"4"_s << u"2"_s << u" 4"_s;
        QTest::newRow("2/05 counts as 5")
            << u"2"_s << u"05"_s << -5.0 << u"05"_s << 26.0 << 32 << u"05"_s << u"2"_s << u" 5"_s;
        QTest::newRow("2/30: last lesson")
            << u"2"_s << u"30"_s << -5.0 << u"30"_s << 51.0 << 57 << u"30"_s << u"2"_s << u" 30"_s;
        QTest::newRow("2/-9: no clamp in volume 2")
            << u"2"_s << u"-9"_s << -5.0 << u"-9"_s << 12.0 << 1 << u"01"_s << u"1"_s << u"01"_s;
        QTest::newRow("volume 3 keeps the cursor")
            << u"3"_s << u"05"_s << 7.0 << u"05"_s << 7.0 << 13 << u"8"_s << u"1"_s << u" 8"_s;
        QTest::newRow("empty volume keeps the cursor")
            << u""_s << u"01"_s << 12.0 << u"01"_s << 12.0 << 18 << u"13"_s << u"1"_s << u" 13"_s;
    }
    void startThenFirstTick()
    {
        QFETCH(QString, volume);
        QFETCH(QString, lesson);
        QFETCH(double, cursorBefore);
        QFETCH(QString, startedLesson);
        QFETCH(double, startCursor);
        QFETCH(int, lessonIndex);
        QFETCH(QString, tickedLesson);
        QFETCH(QString, shownVolume);
        QFETCH(QString, shownLesson);

        const WalkStart start = startWalk(volume, lesson, cursorBefore);
        QCOMPARE(start.lessonText, startedLesson);
        QCOMPARE(start.cursor, startCursor);
        QCOMPARE(tulvane::startCursor(volume, startedLesson, cursorBefore), startCursor);

        const WalkTick tick = tickWalk(start.lessonText, start.cursor);
        QCOMPARE(tick.cursor + 5, double(lessonIndex));
        // Every lesson has its run: the tick plays the lesson it shows.
        QCOMPARE(tick.lessonRun, std::optional<int>(lessonIndex));
        QCOMPARE(tick.lessonText, tickedLesson);

        const PositionTexts shown = positionDisplayTexts(tick.cursor);
        QCOMPARE(shown.volume, shownVolume);
        QCOMPARE(shown.lesson, shownLesson);
    }

    // Every lesson can be started from the volume and lesson number its label
    // implies (units 01-05 and lessons 1-18 in volume 1; units 01-04, lessons
    // 1-26 and units 27-30 in volume 2), and the first tick shows that same
    // position.
    void everyLessonFromItsStartNumber()
    {
        const QRegularExpression form(u"^第([12])册(?:看图读拼音识字(\\d)|第(\\d+)课|识字学词学句([一二])(\\d))$"_s);
        for (int index = 1; index <= LessonCatalogue::LessonCount; ++index) {
            const QString label = LessonCatalogue::label(index);
            const QRegularExpressionMatch m = form.match(label);
            QVERIFY2(m.hasMatch(), qPrintable(label));
            const QString volume = m.captured(1);
            QString number;
            if (m.hasCaptured(2))
                number = u"0"_s + m.captured(2);
            else if (m.hasCaptured(3))
                number = m.captured(3);
            else if (m.captured(4) == u"一"_s)
                number = u"0"_s + m.captured(5);
            else
                number = QString::number(26 + m.captured(5).toInt());

            const WalkStart start = startWalk(volume, number, -5);
            QCOMPARE(start.lessonText, number);
            const WalkTick tick = tickWalk(start.lessonText, start.cursor);
            QCOMPARE(tick.cursor + 5, double(index));
            const PositionTexts shown = positionDisplayTexts(tick.cursor);
            QCOMPARE(shown.volume, volume);
            QCOMPARE(shown.lesson.trimmed(), number);
        }
    }

    // A walk from 1/01 without interference runs every lesson in turn; the
    // box follows the cursor up to 18 and then stays.
    void walkFromTheStart()
    {
        WalkStart start = startWalk(u"1"_s, u"01"_s, -5);
        QString box = start.lessonText;
        double cursor = start.cursor;
        for (int index = 1; index <= LessonCatalogue::LessonCount; ++index) {
            const WalkTick tick = tickWalk(box, cursor);
            QCOMPARE(tick.cursor, double(index - 5));
            QCOMPARE(tick.lessonRun, std::optional<int>(index));
            if (index <= 5)
                QCOMPARE(tick.lessonText, u"0"_s + QString::number(index));
            else
                QCOMPARE(tick.lessonText, QString::number(std::min(index - 5, 18)));
            box = tick.lessonText;
            cursor = tick.cursor;
        }
    }

    void tickNormalisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("digit");

        QTest::newRow("empty") << u""_s << u"01"_s << true;
        QTest::newRow("one space") << u" "_s << u"01"_s << true;
        QTest::newRow("three characters") << u"123"_s << u"01"_s << true;
        QTest::newRow("two spaces are kept") << u"  "_s << u"  "_s << false;
        QTest::newRow("large number is not checked") << u"99"_s << u"99"_s << true;
        QTest::newRow("zero") << u"0"_s << u"0"_s << true;
        QTest::newRow("nine") << u"9x"_s << u"9x"_s << true;
        QTest::newRow("slash, code 47") << u"/1"_s << u"/1"_s << false;
        QTest::newRow("colon, code 58") << u":"_s << u":"_s << false;
        QTest::newRow("minus sign") << u"-3"_s << u"-3"_s << false;
        QTest::newRow("leading space") << u" 5"_s << u" 5"_s << false;
        QTest::newRow("full-width digit") << u"１"_s << u"１"_s << false;
        QTest::newRow("Han numeral") << u"一"_s << u"一"_s << false;
        QTest::newRow("two characters outside the BMP") << u"𠀀𠀀"_s << u"𠀀𠀀"_s << false;
    }
    void tickNormalisation()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QFETCH(bool, digit);

        QCOMPARE(normalisedTickLesson(text), normalised);
        QCOMPARE(beginsWithDigit(normalised), digit);
        // The cursor carries on from where it stood, or restarts at -5.
        QCOMPARE(tickCursor(normalised, 10), digit ? 11.0 : -4.0);
    }

    void lessonRun_data()
    {
        QTest::addColumn<double>("cursor");
        QTest::addColumn<int>("run"); // 0: none
        QTest::addColumn<QString>("written"); // "=": left unchanged

        QTest::newRow("-5") << -5.0 << 0 << u"-5"_s;
        QTest::newRow("-6") << -6.0 << 0 << u"-6"_s;
        QTest::newRow("-4") << -4.0 << 1 << u"01"_s;
        QTest::newRow("-2") << -2.0 << 3 << u"03"_s;
        QTest::newRow("0") << 0.0 << 5 << u"05"_s;
        QTest::newRow("-0.5") << -0.5 << 0 << u"-0.5"_s;
        QTest::newRow("1") << 1.0 << 6 << u"1"_s;
        QTest::newRow("7") << 7.0 << 12 << u"7"_s;
        QTest::newRow("7.5") << 7.5 << 0 << u"7.5"_s;
        QTest::newRow("18") << 18.0 << 23 << u"18"_s;
        QTest::newRow("19") << 19.0 << 24 << u"="_s;
        QTest::newRow("52, the last lesson") << 52.0 << 57 << u"="_s;
        QTest::newRow("53, past the last lesson") << 53.0 << 0 << u"="_s;
    }
    void lessonRun()
    {
        QFETCH(double, cursor);
        QFETCH(int, run);
        QFETCH(QString, written);

        QCOMPARE(lessonRunFor(cursor), run ? std::optional<int>(run) : std::nullopt);
        const std::optional<QString> text = tickLessonText(cursor);
        QCOMPARE(text.value_or(u"="_s), written);
    }

    // A character played by hand shows the position of the lesson that
    // teaches it (labels as the lesson list prints them).
    void lessonOfACharacter_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("lesson");

        QTest::newRow("一, 第1册看图读拼音识字1") << u"一"_s << u"1"_s << u"01"_s;
        QTest::newRow("下, 第1册看图读拼音识字5") << u"下"_s << u"1"_s << u"05"_s;
        QTest::newRow("早, 第1册第1课") << u"早"_s << u"1"_s << u" 1"_s;
        QTest::newRow("身, 第1册第18课") << u"身"_s << u"1"_s << u" 18"_s;
        QTest::newRow("园, 第2册识字学词学句一1") << u"园"_s << u"2"_s << u"01"_s;
        QTest::newRow("原, 第2册第1课") << u"原"_s << u"2"_s << u" 1"_s;
        QTest::newRow("升, 第2册第26课") << u"升"_s << u"2"_s << u" 26"_s;
        QTest::newRow("赶, 第2册识字学词学句二4, the last") << u"赶"_s << u"2"_s << u" 30"_s;
        QTest::newRow("北, on 一4 and 二2") << u"北"_s << u"2"_s << u"04"_s;
        QTest::newRow("埃, in no lesson") << u"埃"_s << QString() << QString();
        QTest::newRow("no character") << QString() << QString() << QString();
        QTest::newRow("two characters") << u"一三"_s << QString() << QString();
    }

    void lessonOfACharacter()
    {
        QFETCH(QString, glyph);
        QFETCH(QString, volume);
        QFETCH(QString, lesson);
        const PositionTexts shown = lessonPositionTexts(glyph);
        QCOMPARE(shown.volume, volume);
        QCOMPARE(shown.lesson, lesson);
    }

    void positionDisplay_data()
    {
        QTest::addColumn<double>("cursor");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("lesson");

        QTest::newRow("-5 at start-up") << -5.0 << u"1"_s << u"-5"_s;
        QTest::newRow("-4") << -4.0 << u"1"_s << u"01"_s;
        QTest::newRow("0") << 0.0 << u"1"_s << u"05"_s;
        QTest::newRow("7") << 7.0 << u"1"_s << u" 7"_s;
        QTest::newRow("18") << 18.0 << u"1"_s << u" 18"_s;
        QTest::newRow("19") << 19.0 << u"2"_s << u"01"_s;
        QTest::newRow("22") << 22.0 << u"2"_s << u"04"_s;
        QTest::newRow("23") << 23.0 << u"2"_s << u" 1"_s;
        QTest::newRow("52") << 52.0 << u"2"_s << u" 30"_s;
        QTest::newRow("-0.5 between Start and a tick") << -0.5 << u"1"_s << u"-.5"_s;
    }
    void positionDisplay()
    {
        QFETCH(double, cursor);
        QFETCH(QString, volume);
        QFETCH(QString, lesson);
        const PositionTexts shown = positionDisplayTexts(cursor);
        QCOMPARE(shown.volume, volume);
        QCOMPARE(shown.lesson, lesson);
    }

    void printedNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("printed");

        QTest::newRow("zero") << 0.0 << u" 0"_s;
        QTest::newRow("negative zero") << -0.0 << u" 0"_s;
        QTest::newRow("positive") << 7.0 << u" 7"_s;
        QTest::newRow("negative") << -5.0 << u"-5"_s;
        QTest::newRow("two digits") << 30.0 << u" 30"_s;
        QTest::newRow("fraction") << 0.5 << u" .5"_s;
        QTest::newRow("negative fraction") << -0.25 << u"-.25"_s;
        QTest::newRow("whole and fraction") << 2.5 << u" 2.5"_s;
        QTest::newRow("15 digits") << 123456789012345.0 << u" 123456789012345"_s;
        QTest::newRow("exponent") << 1e15 << u" 1E+15"_s;
    }
    void printedNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, printed);
        QCOMPARE(printedNumber(value), printed);
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");

        QTest::newRow("zero-led") << u"01"_s << 1.0;
        QTest::newRow("digits then letter") << u"1a"_s << 1.0;
        QTest::newRow("letters") << u"ab"_s << 0.0;
        QTest::newRow("empty") << u""_s << 0.0;
        QTest::newRow("negative") << u"-3"_s << -3.0;
        QTest::newRow("plus sign") << u"+7"_s << 7.0;
        QTest::newRow("sign alone") << u"-"_s << 0.0;
        QTest::newRow("leading blank") << u" 5"_s << 5.0;
        QTest::newRow("blank inside") << u"1 2"_s << 12.0;
        QTest::newRow("tab and line feed") << u"\t1\n2"_s << 12.0;
        QTest::newRow("fraction without zero") << u".5"_s << 0.5;
        QTest::newRow("second point stops") << u"3.5.1"_s << 3.5;
        QTest::newRow("exponent") << u"1e2"_s << 100.0;
        QTest::newRow("D exponent") << u"2D1"_s << 20.0;
        QTest::newRow("exponent without digits") << u"1e"_s << 1.0;
        QTest::newRow("hex prefix is not read") << u"&H10"_s << 0.0;
        QTest::newRow("overflow") << u"1e999"_s << 0.0;
        QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }

    void volumeBoxChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");

        QTest::newRow("1") << u"1"_s << u"1"_s;
        QTest::newRow("2") << u"2"_s << u"2"_s;
        QTest::newRow("3 is capped") << u"3"_s << u"2"_s;
        QTest::newRow("7 is capped") << u"7"_s << u"2"_s;
        QTest::newRow("12 keeps its first character") << u"12"_s << u"1"_s;
        QTest::newRow("9x: cut, then capped") << u"9x"_s << u"2"_s;
        QTest::newRow("0 is kept") << u"0"_s << u"0"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("letter") << u"a"_s << u"a"_s;
        QTest::newRow("letters") << u"ab"_s << u"a"_s;
        QTest::newRow("minus") << u"-5"_s << u"-"_s;
        QTest::newRow("space") << u" 7"_s << u" "_s;
        QTest::newRow("full-width digit") << u"７"_s << u"７"_s;
        QTest::newRow("character outside the BMP stays whole") << u"𠀀1"_s << u"𠀀"_s;
    }
    void volumeBoxChange()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(volumeBoxAfterChange(text), after);
        // Writing the result back raises Change again; it must settle.
        QCOMPARE(volumeBoxAfterChange(after), after);
    }

    void volumeBoxClick_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("1 to 2") << u"1"_s << u"2"_s;
        QTest::newRow("2 to 1") << u"2"_s << u"1"_s;
        QTest::newRow("empty to 1") << u""_s << u"1"_s;
        QTest::newRow("letter to 1") << u"x"_s << u"1"_s;
        QTest::newRow("1 with a space to 1") << u"1 "_s << u"1"_s;
    }
    void volumeBoxClick()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(volumeBoxAfterClick(text), after);
    }
};

QTEST_APPLESS_MAIN(TestWalkRules)
#include "test_walk_rules.moc"
