#include "LessonCatalogue.h"

#include <QRegularExpression>
#include <QTest>

#include <map>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The label a lesson must carry, from the order of the two volumes: the
// picture-and-pinyin units, volume 1's lessons, volume 2's first literacy
// group, its lessons and its second literacy group.
QString expectedLabel(int lesson)
{
    if (lesson <= 5)
        return u"第1册看图读拼音识字%1"_s.arg(lesson);
    if (lesson <= 23)
        return u"第1册第%1课"_s.arg(lesson - 5);
    if (lesson <= 27)
        return u"第2册识字学词学句一%1"_s.arg(lesson - 23);
    if (lesson <= 53)
        return u"第2册第%1课"_s.arg(lesson - 27);
    return u"第2册识字学词学句二%1"_s.arg(lesson - 53);
}

} // namespace

class TestLessonCatalogue : public QObject {
    Q_OBJECT

private slots:
    void labelsFollowTheVolumes()
    {
        QCOMPARE(LessonCatalogue::labels().size(), std::size_t(57));
        const QRegularExpression form(u"^第[12]册(看图读拼音识字[1-5]|第[1-9][0-9]?课|识字学词学句[一二][1-4])$"_s);
        for (int lesson = 1; lesson <= 57; ++lesson) {
            const QString label = LessonCatalogue::label(lesson);
            QCOMPARE(label, expectedLabel(lesson));
            QVERIFY2(form.match(label).hasMatch(), qPrintable(label));
            QVERIFY2(label.startsWith(u"第%1册"_s.arg(LessonCatalogue::volume(lesson))), qPrintable(label));
            QCOMPARE(LessonCatalogue::labels()[std::size_t(lesson - 1)], label);
        }
    }

    void volumeOutsideTheLessons()
    {
        QCOMPARE(LessonCatalogue::volume(0), 0);
        QCOMPARE(LessonCatalogue::volume(58), 0);
    }

    // 441 characters, 440 distinct: 北 is the only repeat, at character 11 of
    // lessons 27 and 55. Every character is one CJK unified ideograph and every
    // entry holds 4 to 14 of them.
    void charactersOfAllLessons()
    {
        QCOMPARE(LessonCatalogue::lessonChars().size(), std::size_t(57));
        std::map<char32_t, QList<QPair<int, int>>> places;
        int total = 0;
        for (int lesson = 1; lesson <= 57; ++lesson) {
            const QString entry = LessonCatalogue::chars(lesson);
            QCOMPARE(LessonCatalogue::lessonChars()[std::size_t(lesson - 1)], entry);
            const QList<uint> codePoints = entry.toUcs4();
            QCOMPARE(LessonCatalogue::length(lesson), int(codePoints.size()));
            QVERIFY2(codePoints.size() >= 4 && codePoints.size() <= 14, qPrintable(entry));
            for (int k = 1; k <= codePoints.size(); ++k) {
                const uint c = codePoints[k - 1];
                QVERIFY2(c >= 0x4E00 && c <= 0x9FFF, qPrintable(entry));
                QCOMPARE(LessonCatalogue::character(lesson, k).toUcs4(), QList<uint>{c});
                places[c].append({lesson, k});
                ++total;
            }
        }
        QCOMPARE(total, 441);
        QCOMPARE(places.size(), std::size_t(440));
        const std::vector<char32_t> distinct = LessonCatalogue::distinctCharacters();
        QCOMPARE(distinct.size(), places.size());
        for (std::size_t i = 1; i < distinct.size(); ++i)
            QVERIFY(places.at(distinct[i - 1]).first() < places.at(distinct[i]).first());
        for (const auto &[c, where] : places) {
            if (where.size() > 1) {
                QCOMPARE(QString::fromUcs4(&c, 1), u"北"_s);
                QCOMPARE(where, (QList<QPair<int, int>>{{27, 11}, {55, 11}}));
            }
        }
    }

    void entrySpots()
    {
        QCOMPARE(LessonCatalogue::chars(1), u"一三五七九"_s);
        QCOMPARE(LessonCatalogue::chars(57), u"护元吗立斤近请清每哥干竿赶"_s);
        QCOMPARE(LessonCatalogue::length(56), 14);
        QCOMPARE(LessonCatalogue::character(56, 14), u"书"_s);
        QCOMPARE(LessonCatalogue::character(24, 9), u"园"_s);
        QCOMPARE(LessonCatalogue::character(26, 3), u"雪"_s);
        QCOMPARE(LessonCatalogue::character(55, 11), u"北"_s);

        QList<int> shortest;
        for (int lesson = 1; lesson <= 57; ++lesson) {
            if (LessonCatalogue::length(lesson) == 4)
                shortest.append(lesson);
        }
        QCOMPARE(shortest, (QList<int>{3, 4, 28}));
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("k");
        QTest::newRow("lesson 0") << 0 << 1;
        QTest::newRow("lesson 58") << 58 << 1;
        QTest::newRow("lesson -1") << -1 << 1;
        QTest::newRow("character 0") << 1 << 0;
        QTest::newRow("past a 5-character entry") << 1 << 6;
        QTest::newRow("past the 14-character entry") << 56 << 15;
    }
    void outOfRange()
    {
        QFETCH(int, lesson);
        QFETCH(int, k);
        QVERIFY(LessonCatalogue::character(lesson, k).isNull());
        if (lesson < 1 || lesson > 57) {
            QVERIFY(LessonCatalogue::label(lesson).isNull());
            QVERIFY(LessonCatalogue::chars(lesson).isNull());
            QCOMPARE(LessonCatalogue::length(lesson), 0);
        }
    }

    void indexOfLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lesson"); // 0: no lesson

        QTest::newRow("first") << u"第1册看图读拼音识字1"_s << 1;
        QTest::newRow("lesson 10 after lesson 9") << u"第1册第10课"_s << 15;
        QTest::newRow("volume 2 lesson 1") << u"第2册第1课"_s << 28;
        QTest::newRow("second group after lesson 26") << u"第2册识字学词学句二1"_s << 54;
        QTest::newRow("last") << u"第2册识字学词学句二4"_s << 57;
        QTest::newRow("design-time text without the volume") << u"看图读拼音识字1"_s << 0;
        QTest::newRow("trailing space") << u"第1册看图读拼音识字1 "_s << 0;
        QTest::newRow("leading space") << u" 第1册第1课"_s << 0;
        QTest::newRow("full-width digit") << u"第１册第1课"_s << 0;
        QTest::newRow("prefix of a label") << u"第1册第1"_s << 0;
        QTest::newRow("lesson beyond the volume") << u"第1册第19课"_s << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void indexOfLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, lesson);
        QCOMPARE(LessonCatalogue::indexOfLabel(text), lesson ? std::optional<int>(lesson) : std::nullopt);
    }

    void everyLabelFindsItsOwnLesson()
    {
        for (int lesson = 1; lesson <= 57; ++lesson)
            QCOMPARE(LessonCatalogue::indexOfLabel(LessonCatalogue::label(lesson)), std::optional<int>(lesson));
    }
};

QTEST_APPLESS_MAIN(TestLessonCatalogue)
#include "test_lesson_catalogue.moc"
