#include "ScriptCatalogue.h"

#include "Glyph.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// The five tone signs, by code point. The first-tone scripts do not share one
// sign: 山 and 中 carry the macron, 三, 七 and 八 the hyphen-minus; 一 carries
// the prime.
constexpr char16_t Prime = 0x2032;        // ′
constexpr char16_t HyphenMinus = 0x002D;  // -
constexpr char16_t Caron = 0x02C7;        // ˇ
constexpr char16_t GraveAccent = 0x0060;  // `
constexpr char16_t Macron = 0x02C9;       // ˉ

QString toneMark(char16_t codePoint)
{
    return QString(QChar(codePoint));
}

constexpr std::array<ScriptPlace, ScriptCatalogue::RecordCount> Places = {{
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
    {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5},
    {3, 1}, {3, 2}, {3, 3}, {3, 4},
    {4, 1}, {4, 2}, {4, 3}, {4, 4},
    {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5},
}};

// Word groups keep their exact text: eleven of them end in one ASCII space,
// which is printed with them.
//
// Each step names the strokes it writes (S{k}: stroke k of the character's
// stroke data, counted from 1 in writing order), and a composite step names
// them piece by piece, one entry per rectangle sweep of its chain; the step
// then recolours the ink of those strokes only. The sets follow the strokes
// the steps were drawn for, and were checked against the stroke data: what
// each piece turns blue, stroke by stroke, when free to recolour any ink, is
// printed by `script_fit --pieces` (bench/script_fit.cpp).
std::vector<CharacterScript> buildScripts()
{
    using P = SweepPrimitive;
    using S = StrokeSet;
    return {
        // lesson 1, tile 1
        {
            .Glyph = u"一"_s,
            .Pinyin = u"yi"_s,
            .ToneMark = toneMark(HyphenMinus),
            .WordGroup = u"一个，一人 "_s,
            .StrokeCount = 1,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2450,
            .ToneY = 250,
            .Sweeps = {
                {P::SweepRight, {290, 1600, 4200, 2300}, {S{1}}},
            },
        },
        // lesson 1, tile 2
        {
            .Glyph = u"三"_s,
            .Pinyin = u"san"_s,
            .ToneMark = toneMark(HyphenMinus),
            .WordGroup = u"三人，三米"_s,
            .StrokeCount = 3,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2020,
            .ToneY = 235,
            .Sweeps = {
                {P::SweepRight, {1000, 740, 2900, 1300}, {S{1}}},
                {P::SweepRight, {1200, 1680, 2700, 2200}, {S{2}}},
                {P::SweepRight, {230, 2575, 3800, 3300}, {S{3}}},
            },
        },
        // lesson 1, tile 3
        {
            .Glyph = u"五"_s,
            .Pinyin = u"wu"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"五人，五个"_s,
            .StrokeCount = 4,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2020,
            .ToneY = 420,
            .Sweeps = {
                {P::SweepRight, {1100, 570, 3000, 1010}, {S{1}}},
                {P::SweepDown, {1550, 918, 2040, 1830}, {S{2}}},
                {P::SweepDown, {1540, 1830, 1840, 2077}, {S{2}}},
                {P::SweepDown, {1510, 2077, 1710, 2177}, {S{2}}},
                {P::SweepDown, {1160, 2177, 1740, 3047}, {S{2}}},
                {P::SweepRight, {860, 1600, 2350, 2160}, {S{3}}},
                {P::SweepRight, {2350, 1540, 2850, 1900}, {S{3}}},
                {P::SweepDown, {2100, 1900, 2850, 2920}, {S{3}}},
                {P::SweepRight, {100, 2800, 3800, 3360}, {S{4}}},
            },
        },
        // lesson 1, tile 4
        {
            .Glyph = u"七"_s,
            .Pinyin = u"qi"_s,
            .ToneMark = toneMark(HyphenMinus),
            .WordGroup = u"七人，七米"_s,
            .StrokeCount = 2,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2340,
            .ToneY = 150,
            .Sweeps = {
                {P::SweepRight, {175, 1950, 1590, 2644}, {S{1}}},
                {P::SweepRight, {1590, 1880, 1800, 2140}, {S{1}}},
                {P::SweepRight, {1800, 1485, 3580, 2140}, {S{1}}},
                {P::SweepDown, {1470, 465, 2025, 3270}, {S{2}}},
                {P::SweepRight, {2025, 2940, 3075, 3330}, {S{2}}},
                {P::SweepUp, {3075, 2430, 3510, 3330}, {S{2}}},
            },
        },
        // lesson 1, tile 5
        {
            .Glyph = u"九"_s,
            .Pinyin = u"jiu"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"九人，九米"_s,
            .StrokeCount = 2,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2300,
            .ToneY = 355,
            .Sweeps = {
                {P::SweepDown, {1560, 360, 1935, 1445}, {S{1}}},
                {P::SweepDown, {1470, 1440, 1800, 1770}, {S{1}}},
                {P::SweepDown, {1350, 1755, 1695, 2040}, {S{1}}},
                {P::SweepDown, {1020, 2040, 1575, 2940}, {S{1}}},
                {P::SweepDown, {210, 2655, 1020, 3465}, {S{1}}},
                {P::SweepRight, {435, 1170, 2235, 1995}, {S{2}}},
                {P::SweepRight, {2235, 1160, 2745, 1470}, {S{2}}},
                {P::SweepDown, {2130, 1485, 2625, 3405}, {S{2}}},
                {P::SweepRight, {2450, 3135, 3465, 3525}, {S{2}}},
                {P::SweepUp, {3465, 2464, 3900, 3465}, {S{2}}},
            },
        },
        // lesson 2, tile 1
        {
            .Glyph = u"二"_s,
            .Pinyin = u"er"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"二十，二人 "_s,
            .StrokeCount = 2,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 1700,
            .ToneY = 220,
            .Sweeps = {
                {P::SweepRight, {1160, 885, 3150, 1395}, {S{1}}},
                {P::SweepRight, {180, 2385, 3885, 3120}, {S{2}}},
            },
        },
        // lesson 2, tile 2
        {
            .Glyph = u"四"_s,
            .Pinyin = u"si"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"四个，四人 "_s,
            .StrokeCount = 5,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2150,
            .ToneY = 225,
            .Sweeps = {
                {P::SweepDown, {375, 1110, 705, 1290}, {S{1}}},
                {P::SweepDown, {435, 1290, 975, 3060}, {S{1}}},
                {P::SweepRight, {705, 1080, 1365, 1290}, {S{2}}},
                {P::SweepRight, {1365, 975, 2055, 1200}, {S{2}}},
                {P::SweepRight, {2055, 870, 3075, 1110}, {S{2}}},
                {P::SweepDown, {2985, 870, 3645, 2235}, {S{2}}},
                {P::SweepDown, {2820, 2235, 3315, 3255}, {S{2}}},
                {P::SweepUp, {2670, 2610, 2805, 3015}, {S{2}}},
                {P::SweepDown, {960, 1200, 1695, 2460}, {S{3}}},
                {P::SweepDown, {2055, 1100, 2355, 2055}, {S{4}}},
                {P::SweepRight, {2205, 1830, 2955, 2160}, {S{4}}},
                {P::SweepRight, {855, 2520, 2776, 2835}, {S{5}}},
            },
        },
        // lesson 2, tile 3
        {
            .Glyph = u"六"_s,
            .Pinyin = u"liu"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"六个，六人 "_s,
            .StrokeCount = 4,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2400,
            .ToneY = 250,
            .Sweeps = {
                {P::SweepDown, {1575, 555, 2280, 1185}, {S{1}}},
                {P::SweepRight, {300, 1365, 3720, 2040}, {S{2}}},
                {P::SweepDown, {540, 2190, 1710, 3285}, {S{3}}},
                {P::SweepDown, {2205, 2175, 3195, 3285}, {S{4}}},
            },
        },
        // lesson 2, tile 4
        {
            .Glyph = u"八"_s,
            .Pinyin = u"ba"_s,
            .ToneMark = toneMark(HyphenMinus),
            .WordGroup = u"八个，八人 "_s,
            .StrokeCount = 2,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2320,
            .ToneY = 252,
            .Sweeps = {
                {P::SweepDown, {120, 1575, 1830, 3135}, {S{1}}},
                {P::SweepDown, {1365, 795, 2715, 2055}, {S{2}}},
                {P::SweepDown, {2400, 2055, 3948, 3000}, {S{2}}},
            },
        },
        // lesson 2, tile 5
        {
            .Glyph = u"十"_s,
            .Pinyin = u"shi"_s,
            .ToneMark = toneMark(Prime),
            .WordGroup = u"十个，十人 "_s,
            .StrokeCount = 2,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2710,
            .ToneY = 225,
            .Sweeps = {
                {P::SweepRight, {240, 1545, 1785, 1950}, {S{1}}},
                {P::SweepRight, {1785, 1470, 2055, 1785}, {S{1}}},
                {P::SweepRight, {2070, 1320, 3585, 1740}, {S{1}}},
                {P::SweepDown, {1680, 270, 2220, 3780}, {S{2}}},
            },
        },
        // lesson 3, tile 1
        {
            .Glyph = u"山"_s,
            .Pinyin = u"shan"_s,
            .ToneMark = toneMark(Macron),
            .WordGroup = u"山水，火山 "_s,
            .StrokeCount = 3,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2000,
            .ToneY = 420,
            .Sweeps = {
                {P::SweepDown, {1710, 465, 2205, 2730}, {S{1}}},
                {P::SweepDown, {465, 1920, 1065, 3290}, {S{2}}},
                {P::SweepRight, {975, 2655, 2730, 3135}, {S{2}}},
                {P::SweepRight, {2730, 2460, 3140, 2820}, {S{2}}},
                {P::SweepDown, {3000, 1515, 3510, 3495}, {S{3}}},
            },
        },
        // lesson 3, tile 2
        {
            .Glyph = u"石"_s,
            .Pinyin = u"shi"_s,
            .ToneMark = toneMark(Prime),
            .WordGroup = u"石头，石块 "_s,
            .StrokeCount = 5,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2700,
            .ToneY = 235,
            .Sweeps = {
                {P::SweepRight, {840, 795, 1815, 1080}, {S{1}}},
                {P::SweepRight, {1815, 765, 2010, 1005}, {S{1}}},
                {P::SweepRight, {2010, 600, 3255, 975}, {S{1}}},
                {P::SweepDown, {1275, 990, 2160, 2055}, {S{2}}},
                {P::SweepDown, {1185, 2055, 1590, 2175}, {S{2}}},
                {P::SlantDown, {1020, 2175, 1455, 2370, 1320}, {S{2}}},
                {P::SweepDown, {45, 2385, 1320, 3210}, {S{2}}},
                {P::SweepDown, {1260, 2130, 1575, 2340}, {S{3}}},
                {P::SweepDown, {1335, 2340, 1695, 3375}, {S{3}}},
                {P::SweepRight, {1575, 1950, 2720, 2355}, {S{4}}},
                {P::SweepDown, {2640, 1860, 3255, 2910}, {S{4}}},
                {P::SweepRight, {1620, 2850, 3105, 3225}, {S{5}}},
            },
        },
        // lesson 3, tile 3
        {
            .Glyph = u"田"_s,
            .Pinyin = u"tian"_s,
            .ToneMark = toneMark(Prime),
            .WordGroup = u"水田，良田 "_s,
            .StrokeCount = 5,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2420,
            .ToneY = 220,
            .Sweeps = {
                {P::SweepDown, {525, 900, 885, 1095}, {S{1}}},
                {P::SweepDown, {610, 1095, 1170, 2985}, {S{1}}},
                {P::SweepRight, {885, 630, 1710, 1245}, {S{2}}},
                {P::SweepRight, {1710, 630, 2940, 1140}, {S{2}}},
                {P::SweepDown, {2860, 630, 3465, 2055}, {S{2}}},
                {P::SweepDown, {2715, 2055, 3150, 3180}, {S{2}}},
                {P::SweepUp, {2505, 2430, 2715, 3180}, {S{2}}},
                // strokes 3 and 4, the inner cross
                {P::CrossSweep,
                 {1155, 2033, 1740, 1635, 2010, 1950, 1560,
                  1950, 2715, 1485, 1710, 960, 2085, 2730}, {S{3}, S{3}, S{3}, S{4}}},
                {P::SweepRight, {1035, 2415, 2685, 2865}, {S{5}}},
            },
        },
        // lesson 3, tile 4
        {
            .Glyph = u"土"_s,
            .Pinyin = u"tu"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"水土，土方 "_s,
            .StrokeCount = 3,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 105,
            .GlyphY = 150,
            .ToneX = 2100,
            .ToneY = 430,
            .Sweeps = {
                // strokes 1 and 2, the cross
                {P::CrossSweep,
                 {1065, 2145, 1900, 1845, 2040, 2130, 1785,
                  2205, 3090, 1590, 1755, 510, 2250, 3150}, {S{1}, S{1}, S{1}, S{2}}},
                {P::SweepRight, {390, 2940, 3825, 3525}, {S{3}}},
            },
        },
        // lesson 4, tile 1
        {
            .Glyph = u"日"_s,
            .Pinyin = u"ri"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"日光，日出 "_s,
            .StrokeCount = 4,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2200,
            .ToneY = 220,
            .Sweeps = {
                // strokes 1 and 2, the frame
                {P::FrameSweep,
                 {990, 810, 1305, 1050, 1035, 1395, 3210,
                  2460, 570, 2880, 2460, 3435, 2265, 2730}, {S{1}, S{1}, S{2}, S{2}, S{2}}},
                {P::SweepRight, {1290, 1680, 2235, 2010}, {S{3}}},
                {P::SweepRight, {1275, 2700, 2445, 3120}, {S{4}}},
            },
        },
        // lesson 4, tile 2
        {
            .Glyph = u"月"_s,
            .Pinyin = u"yue"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"日月，月光"_s,
            .StrokeCount = 4,
            .GlyphFontSize = 200,
            .Layout = ScriptLayout::StandardLayout,
            .ToneX = 2425,
            .ToneY = 300,
            .Sweeps = {
                // all four strokes
                {P::BarredFrameSweep,
                 {1230, 450, 1635, 630, 1260, 1470, 1950, 2475, 270, 2880, 2475, 3690, 2055,
                  3075, 1020, 1275, 2715, 360, 3705, 1545, 1155, 2295, 1890, 1445, 2345, 2160}, {S{1}, S{1}, S{1}, S{1}, S{2}, S{2}, S{2}, S{3}, S{4}}},
            },
        },
        // lesson 4, tile 3
        {
            .Glyph = u"水"_s,
            .Pinyin = u"shui"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"水平，水火"_s,
            .StrokeCount = 4,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 280,
            .GlyphY = 150,
            .ToneX = 2555,
            .ToneY = 330,
            .Sweeps = {
                {P::SweepDown, {1860, 360, 2265, 1545}, {S{1}}},
                {P::SweepDown, {1905, 1545, 2235, 3510}, {S{1}}},
                {P::SweepUp, {1500, 3000, 1905, 3510}, {S{1}}},
                {P::SweepRight, {615, 1350, 1410, 1770}, {S{2}}},
                {P::SweepDown, {1185, 1335, 1905, 2265}, {S{2}}},
                {P::SweepDown, {510, 2265, 1440, 3075}, {S{2}}},
                {P::SweepDown, {2235, 765, 3225, 1785}, {S{3}}},
                {P::SweepDown, {2130, 1515, 2910, 2205}, {S{4}}},
                {P::SweepDown, {2565, 2205, 3975, 2790}, {S{4}}},
            },
        },
        // lesson 4, tile 4
        {
            .Glyph = u"火"_s,
            .Pinyin = u"huo"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"火山，水火"_s,
            .StrokeCount = 4,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 500,
            .GlyphY = 150,
            .ToneX = 2375,
            .ToneY = 430,
            .Sweeps = {
                {P::SweepDown, {1050, 1455, 1695, 2055}, {S{1}}},
                {P::SweepDown, {2260, 990, 3345, 1830}, {S{2}}},
                {P::SweepDown, {1860, 420, 2455, 2160}, {S{3}}},
                {P::SlantDown, {1830, 1980, 2115, 2160, 2070}, {S{3}}},
                {P::SweepDown, {1440, 2160, 2280, 3075}, {S{3}}},
                {P::SweepDown, {760, 2895, 1665, 3420}, {S{3}}},
                {P::SweepDown, {2100, 1995, 3000, 2805}, {S{4}}},
                {P::SweepDown, {2610, 2805, 4020, 3460}, {S{4}}},
            },
        },
        // lesson 5, tile 1
        {
            .Glyph = u"上"_s,
            .Pinyin = u"shang"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"上山，上下"_s,
            .StrokeCount = 3,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 300,
            .GlyphY = 300,
            .ToneX = 1845,
            .ToneY = 255,
            .Sweeps = {
                {P::SweepDown, {1815, 675, 2235, 1770}, {S{1}}},
                {P::SweepDown, {1890, 1770, 2180, 3115}, {S{1}}},
                {P::SweepRight, {2175, 1590, 3210, 1950}, {S{2}}},
                {P::SweepRight, {420, 2955, 3810, 3550}, {S{3}}},
            },
        },
        // lesson 5, tile 2
        {
            .Glyph = u"中"_s,
            .Pinyin = u"zhong"_s,
            .ToneMark = toneMark(Macron),
            .WordGroup = u"中间，中华"_s,
            .StrokeCount = 4,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 300,
            .GlyphY = 100,
            .ToneX = 1800,
            .ToneY = 435,
            .Sweeps = {
                {P::SweepDown, {825, 1200, 1200, 1350}, {S{1}}},
                {P::SweepDown, {930, 1185, 1395, 2355}, {S{1}}},
                {P::SweepRight, {1200, 1125, 1935, 1350}, {S{2}}},
                {P::SweepRight, {1935, 1095, 2205, 1290}, {S{2}}},
                {P::SweepRight, {2205, 930, 2925, 1260}, {S{2}}},
                {P::SweepDown, {2790, 960, 3405, 1860}, {S{2}}},
                {P::SweepRight, {1290, 1935, 1950, 2190}, {S{3}}},
                {P::SweepRight, {1950, 1920, 2175, 2145}, {S{3}}},
                {P::SweepRight, {2175, 1815, 3120, 2115}, {S{3}}},
                {P::SweepDown, {1855, 210, 2315, 3780}, {S{4}}},
            },
        },
        // lesson 5, tile 3
        {
            .Glyph = u"下"_s,
            .Pinyin = u"xia"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"上下，下面"_s,
            .StrokeCount = 3,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 280,
            .GlyphY = -100,
            .ToneX = 2300,
            .ToneY = 330,
            .Sweeps = {
                {P::SweepRight, {585, 540, 1920, 1035}, {S{1}}},
                {P::SweepRight, {1920, 315, 3660, 825}, {S{1}}},
                {P::SweepDown, {1875, 735, 2250, 3420}, {S{2}}},
                {P::SweepDown, {2175, 1320, 3045, 2025}, {S{3}}},
            },
        },
        // lesson 5, tile 4
        {
            .Glyph = u"大"_s,
            .Pinyin = u"da"_s,
            .ToneMark = toneMark(GraveAccent),
            .WordGroup = u"大火，大小"_s,
            .StrokeCount = 3,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 500,
            .GlyphY = 150,
            .ToneX = 2075,
            .ToneY = 300,
            .Sweeps = {
                {P::SweepRight, {1020, 1575, 1990, 1960}, {S{1}}},
                {P::SweepRight, {1990, 1515, 2235, 1740}, {S{1}}},
                {P::SweepRight, {2235, 1305, 3450, 1710}, {S{1}}},
                {P::SweepDown, {1860, 360, 2385, 1830}, {S{2}}},
                {P::SweepDown, {1950, 1725, 2205, 1950}, {S{2}}},
                {P::SlantDown, {1920, 1950, 2190, 2145, 2145}, {S{2}}},
                {P::SweepDown, {1530, 2145, 2145, 2805}, {S{2}}},
                {P::SweepDown, {900, 2805, 1710, 3360}, {S{2}}},
                {P::SweepDown, {2160, 1920, 3070, 2890}, {S{3}}},
                {P::SweepDown, {2700, 2800, 4020, 3375}, {S{3}}},
            },
        },
        // lesson 5, tile 5
        {
            .Glyph = u"小"_s,
            .Pinyin = u"xiao"_s,
            .ToneMark = toneMark(Caron),
            .WordGroup = u"小山，大小"_s,
            .StrokeCount = 3,
            .GlyphFontSize = 185,
            .Layout = ScriptLayout::ShiftedLayout,
            .GlyphX = 400,
            .GlyphY = 150,
            .ToneX = 2075,
            .ToneY = 350,
            .Sweeps = {
                {P::SweepDown, {1920, 525, 2445, 3480}, {S{1}}},
                {P::SweepUp, {1515, 2805, 1920, 3450}, {S{1}}},
                {P::SweepDown, {780, 1620, 1410, 2640}, {S{2}}},
                {P::SweepDown, {2835, 1530, 3660, 2460}, {S{3}}},
            },
        },
    };
}

// Each script carries its character's stroke data, which tells the ink of
// one stroke from another's, so that a step recolours only the strokes it
// names.
std::vector<CharacterScript> withStrokeData(std::vector<CharacterScript> table)
{
    for (CharacterScript &script : table) {
        if (auto strokes = strokesOfGlyph(script.Glyph))
            script.Strokes = std::make_shared<const CharacterStrokes>(std::move(*strokes));
    }
    return table;
}

const std::vector<CharacterScript> &scripts()
{
    static const std::vector<CharacterScript> table = withStrokeData(buildScripts());
    return table;
}

} // namespace

const CharacterScript *ScriptCatalogue::lookup(int lesson, int tilePosition)
{
    const auto it = std::find(Places.begin(), Places.end(), ScriptPlace{lesson, tilePosition});
    if (it == Places.end())
        return nullptr;
    return &scripts()[static_cast<std::size_t>(it - Places.begin())];
}

std::span<const CharacterScript> ScriptCatalogue::all()
{
    return scripts();
}

std::span<const ScriptPlace> ScriptCatalogue::places()
{
    return Places;
}

int ScriptCatalogue::tileCount(int lesson)
{
    return static_cast<int>(std::count_if(Places.begin(), Places.end(),
                                          [lesson](const ScriptPlace &p) { return p.lesson == lesson; }));
}

} // namespace tulvane
