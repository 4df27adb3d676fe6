#include "LessonCatalogue.h"
#include "ScriptCatalogue.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

const CharacterScript &scriptOf(const QString &glyph)
{
    const auto all = ScriptCatalogue::all();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const CharacterScript &s) { return s.Glyph == glyph; });
    if (it == all.end())
        qFatal("no script for %s", qPrintable(glyph));
    return *it;
}

bool isRectangleSweep(SweepPrimitive p)
{
    return p == SweepPrimitive::SweepRight || p == SweepPrimitive::SweepDown
        || p == SweepPrimitive::SweepUp;
}

bool isComposite(SweepPrimitive p)
{
    return p == SweepPrimitive::FrameSweep || p == SweepPrimitive::BarredFrameSweep
        || p == SweepPrimitive::CrossSweep;
}

} // namespace

class TestScriptCatalogue : public QObject {
    Q_OBJECT

private slots:
    // The index: 23 scripts, lesson by lesson and tile by tile, covering every
    // character of lessons 1-5 at its place in LessonChars and nothing else.
    void indexFollowsLessonChars()
    {
        const auto all = ScriptCatalogue::all();
        const auto places = ScriptCatalogue::places();
        QCOMPARE(all.size(), std::size_t(ScriptCatalogue::RecordCount));
        QCOMPARE(places.size(), all.size());

        int total = 0;
        for (int lesson = 1; lesson <= 5; ++lesson) {
            QCOMPARE(ScriptCatalogue::tileCount(lesson), LessonCatalogue::length(lesson));
            total += ScriptCatalogue::tileCount(lesson);
        }
        QCOMPARE(total, ScriptCatalogue::RecordCount);

        for (std::size_t i = 0; i < all.size(); ++i) {
            const ScriptPlace place = places[i];
            if (i > 0) {
                const ScriptPlace before = places[i - 1];
                const bool next = (place.lesson == before.lesson && place.tilePosition == before.tilePosition + 1)
                    || (place.lesson == before.lesson + 1 && place.tilePosition == 1);
                QVERIFY2(next, qPrintable(u"record %1 out of order"_s.arg(i)));
            }
            QCOMPARE(all[i].Glyph, LessonCatalogue::character(place.lesson, place.tilePosition));
            QCOMPARE(ScriptCatalogue::lookup(place.lesson, place.tilePosition), &all[i]);
        }
    }

    void lookupOutsideTheCatalogue_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("tile");
        QTest::newRow("lesson 3 has no tile 5") << 3 << 5;
        QTest::newRow("lesson 4 has no tile 5") << 4 << 5;
        QTest::newRow("tile 6") << 1 << 6;
        QTest::newRow("tile 14") << 5 << 14;
        QTest::newRow("tile 0") << 1 << 0;
        QTest::newRow("negative tile") << 2 << -1;
        QTest::newRow("lesson 0") << 0 << 1;
        QTest::newRow("lesson 6") << 6 << 1;
        QTest::newRow("lesson 55, a blank tile") << 55 << 12;
        QTest::newRow("negative lesson") << -1 << 1;
    }
    void lookupOutsideTheCatalogue()
    {
        QFETCH(int, lesson);
        QFETCH(int, tile);
        QCOMPARE(ScriptCatalogue::lookup(lesson, tile), nullptr);
    }

    // Field rules that hold for every record.
    void recordFields()
    {
        const std::set<char16_t> toneMarks = {0x2032, 0x002D, 0x02C7, 0x0060, 0x02C9};
        int trailingSpaces = 0;
        for (const CharacterScript &s : ScriptCatalogue::all()) {
            const QByteArray name = s.Glyph.toUtf8();
            const char *what = name.constData();

            const QList<uint> glyph = s.Glyph.toUcs4();
            QVERIFY2(glyph.size() == 1 && glyph[0] >= 0x4E00 && glyph[0] <= 0x9FFF, what);

            QVERIFY2(!s.Pinyin.isEmpty(), what);
            for (QChar c : s.Pinyin)
                QVERIFY2(c >= u'a' && c <= u'z', what);

            QVERIFY2(s.ToneMark.size() == 1 && toneMarks.count(s.ToneMark[0].unicode()) == 1, what);

            QVERIFY2(s.StrokeCount >= 1 && s.StrokeCount <= 5, what);

            // Two words around one full-width comma, each containing the
            // glyph; at most one trailing ASCII space and no other blanks.
            QString words = s.WordGroup;
            if (words.endsWith(u' ')) {
                ++trailingSpaces;
                words.chop(1);
            }
            QVERIFY2(!words.contains(u' '), what);
            const QStringList parts = words.split(QChar(0xFF0C));
            QCOMPARE(parts.size(), 2);
            QVERIFY2(parts[0].contains(s.Glyph) && parts[1].contains(s.Glyph), what);

            if (s.Layout == ScriptLayout::StandardLayout) {
                QCOMPARE(s.GlyphFontSize, 200.0);
                QCOMPARE(s.GlyphX, qint16(0));
                QCOMPARE(s.GlyphY, qint16(0));
            } else {
                // 土 is the one shifted script at 200 points.
                QCOMPARE(s.GlyphFontSize, s.Glyph == u"土"_s ? 200.0 : 185.0);
            }
            QVERIFY2(s.ToneX > 0 && s.ToneY > 0, what);
        }
        QCOMPARE(trailingSpaces, 11);
    }

    // Every step carries exactly its primitive's arguments; only the
    // primitives the built-in characters need are used, and every region is
    // well formed (left < right, top < bottom) and near the canvas.
    void sweepSteps()
    {
        const std::set<SweepPrimitive> used = {
            SweepPrimitive::SweepRight, SweepPrimitive::SweepDown, SweepPrimitive::SweepUp,
            SweepPrimitive::SlantDown, SweepPrimitive::FrameSweep,
            SweepPrimitive::BarredFrameSweep, SweepPrimitive::CrossSweep,
        };
        int composites = 0;
        for (const CharacterScript &s : ScriptCatalogue::all()) {
            const QByteArray name = s.Glyph.toUtf8();
            QVERIFY2(!s.Sweeps.empty(), name.constData());
            for (const StrokeSweep &step : s.Sweeps) {
                QVERIFY2(used.count(step.Primitive) == 1, name.constData());
                QCOMPARE(int(step.Arguments.size()), argumentCount(step.Primitive));
                for (int a : step.Arguments)
                    QVERIFY2(a >= 0 && a <= 4200, name.constData());
                const auto &a = step.Arguments;
                if (isRectangleSweep(step.Primitive))
                    QVERIFY2(a[0] < a[2] && a[1] < a[3], name.constData());
                if (step.Primitive == SweepPrimitive::SlantDown)
                    QVERIFY2(a[0] < a[2] && a[0] < a[4] && a[1] < a[3], name.constData());
                if (isComposite(step.Primitive))
                    ++composites;
            }
        }
        QCOMPARE(composites, 4);
    }

    // How many records carry each tone sign; the first-tone records are split
    // between the macron and the hyphen-minus.
    void toneMarkShares()
    {
        std::map<char16_t, int> counts;
        for (const CharacterScript &s : ScriptCatalogue::all())
            ++counts[s.ToneMark[0].unicode()];
        QCOMPARE(counts[0x02C9], 2);
        QCOMPARE(counts[0x002D], 4);
        QCOMPARE(counts[0x2032], 3);
        QCOMPARE(counts[0x02C7], 6);
        QCOMPARE(counts[0x0060], 8);
    }

    void toneMarkSpots_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("一 first tone, its own: hyphen-minus") << u"一"_s << 0x002D;
        QTest::newRow("十 prime") << u"十"_s << 0x2032;
        QTest::newRow("三 hyphen-minus") << u"三"_s << 0x002D;
        QTest::newRow("八 hyphen-minus") << u"八"_s << 0x002D;
        QTest::newRow("山 macron") << u"山"_s << 0x02C9;
        QTest::newRow("中 macron") << u"中"_s << 0x02C9;
        QTest::newRow("小 caron") << u"小"_s << 0x02C7;
        QTest::newRow("上 grave") << u"上"_s << 0x0060;
    }
    void toneMarkSpots()
    {
        QFETCH(QString, glyph);
        QFETCH(int, codePoint);
        QCOMPARE(int(scriptOf(glyph).ToneMark[0].unicode()), codePoint);
    }

    // Values that the presentation and the sweeps depend on in particular.
    void spotValues()
    {
        const CharacterScript &yi = scriptOf(u"一"_s);
        QCOMPARE(yi.WordGroup, u"一个，一人 "_s);
        QCOMPARE(yi.ToneX, qint16(2450));
        QCOMPARE(yi.ToneY, qint16(250));
        QCOMPARE(yi.Sweeps.size(), std::size_t(1));
        QCOMPARE(yi.Sweeps[0].Arguments, (std::vector<int>{290, 1600, 4200, 2300}));

        const CharacterScript &shang = scriptOf(u"上"_s);
        QCOMPARE(shang.Layout, ScriptLayout::ShiftedLayout);
        QCOMPARE(shang.ToneX, qint16(1845));
        QCOMPARE(shang.ToneY, qint16(255));
        QCOMPARE(shang.WordGroup, u"上山，上下"_s);

        QCOMPARE(scriptOf(u"下"_s).GlyphY, qint16(-100));
        QCOMPARE(scriptOf(u"土"_s).Layout, ScriptLayout::ShiftedLayout);
        QCOMPARE(scriptOf(u"土"_s).GlyphX, qint16(105));

        for (const QString &g : {u"火"_s, u"大"_s}) {
            bool reaches = false;
            for (const StrokeSweep &step : scriptOf(g).Sweeps)
                reaches = reaches || (step.Arguments.size() == 4 && step.Arguments[2] == 4020);
            QVERIFY2(reaches, qPrintable(g));
        }

        QCOMPARE(scriptOf(u"日"_s).Sweeps.front().Primitive, SweepPrimitive::FrameSweep);
        QCOMPARE(scriptOf(u"月"_s).Sweeps.size(), std::size_t(1));
        QCOMPARE(scriptOf(u"月"_s).Sweeps.front().Primitive, SweepPrimitive::BarredFrameSweep);

        const auto crossOf = [](const QString &g) {
            for (const StrokeSweep &step : scriptOf(g).Sweeps) {
                if (step.Primitive == SweepPrimitive::CrossSweep)
                    return step.Arguments;
            }
            return std::vector<int>();
        };
        QCOMPARE(crossOf(u"田"_s).size(), std::size_t(14));
        QCOMPARE(crossOf(u"土"_s).size(), std::size_t(14));
        QVERIFY(crossOf(u"田"_s) != crossOf(u"土"_s));
        QCOMPARE(scriptOf(u"田"_s).Sweeps[7].Primitive, SweepPrimitive::CrossSweep);
    }
};

QTEST_APPLESS_MAIN(TestScriptCatalogue)
#include "test_script_catalogue.moc"
