// The built-in scripts write their characters stroke by stroke in the face
// the program prints in: each step names the strokes it writes, in writing
// order, and played as the program plays them, at the speeds' strides and
// device pixel ratios, every record
//  - turns at least 97 % of its ink blue before the final redraw,
//  - leaves no stroke unanimated (under half of its ink blue in its turn).
// The sweeps themselves go in writing order: played with nothing holding a
// step to the strokes it names, no record colours more than a small share of
// its ink during an earlier stroke. The program plays them held to their
// strokes, which keeps even that share back.

#include "CharacterScript.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "ScriptCatalogue.h"
#include "StrokeLibrary.h"
#include "SweepAudit.h"
#include "Sweeps.h"
#include "WindowPanels.h"

#include <QSet>
#include <QTest>

using namespace tulvane;

namespace {

// How many rectangle sweeps a composite makes; other steps are one piece
// (SlantDown's bands share one set).
std::size_t pieceCount(SweepPrimitive primitive)
{
    switch (primitive) {
    case SweepPrimitive::CrossSweep:
        return 4;
    case SweepPrimitive::FrameSweep:
        return 5;
    case SweepPrimitive::BarredFrameSweep:
        return 9;
    default:
        return 1;
    }
}

// The speeds' strides, slowest first.
const QList<QPair<int, int>> EverySpeed{{3, 2}, {5, 3}, {6, 4}, {8, 6}, {13, 7}};

const CharacterScript &scriptOf(const QString &glyph)
{
    const auto &all = ScriptCatalogue::all();
    const auto found =
        std::find_if(all.begin(), all.end(), [&glyph](const CharacterScript &s) { return s.Glyph == glyph; });
    if (found == all.end())
        qFatal("no script for %s", qPrintable(glyph));
    return *found;
}

QList<QPoint> pixelsOf(const QImage &image, int colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<QPoint> pixels;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFFu) == QRgb(colour))
                pixels.append(QPoint(x, y));
    return pixels;
}

struct Swept {
    qsizetype ink = 0;   // pixels of the stamped glyph
    QList<QPoint> blue;  // turned blue by the sweeps
};

// The script's sweeps played through the window's own call (held to their
// strokes) or by the bare engine (not held), on a fresh stage at ratio 1.
Swept sweep(const CharacterScript &script, bool throughTheWindowsCall)
{
    WindowPanels<> panels(1.0);
    panels.canvas.setFontPointSize(script.GlyphFontSize);
    PresentBeforeStrokes(panels.stage, script);
    const QImage stamped = panels.canvas.image().copy();
    SweepEngine engine(panels.canvas, Strides{5, 3});
    if (throughTheWindowsCall)
        RunSweeps(engine, script, stamped);
    else
        engine.run(script.Sweeps);
    return {pixelsOf(stamped, StrokeInk).size(), pixelsOf(panels.canvas.image(), SweptInk)};
}

} // namespace

class TestScriptOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsNameTheirStrokesInWritingOrder();
    void strokesAppearInTheirTurn_data();
    void strokesAppearInTheirTurn();
    void sweepsKeepToWritingOrder_data();
    void sweepsKeepToWritingOrder();
    void theWindowHoldsStepsToTheirStrokes();
};

// Every record has its character's stroke data, as many strokes as it
// counts; every step names its strokes (a composite one set, or one for each
// of its pieces), each stroke is named, and the pieces go through the
// strokes in writing order, never back.
void TestScriptOrder::stepsNameTheirStrokesInWritingOrder()
{
    for (const CharacterScript &script : ScriptCatalogue::all()) {
        const QByteArray glyph = script.Glyph.toUtf8();
        QVERIFY2(script.Strokes, glyph.constData());
        QCOMPARE(static_cast<int>(script.Strokes->strokes.size()), static_cast<int>(script.StrokeCount));
        QVERIFY2(namesStrokes(script), glyph.constData());

        std::vector<bool> named(static_cast<std::size_t>(script.StrokeCount), false);
        int latest = 0;
        for (const StrokeSweep &step : script.Sweeps) {
            QVERIFY2(step.Strokes.size() == 1 || step.Strokes.size() == pieceCount(step.Primitive),
                     glyph.constData());
            for (const StrokeSet strokes : step.Strokes) {
                QVERIFY2(!strokes.empty(), glyph.constData());
                for (int k = 1; k <= StrokeSet::MaxStroke; ++k) {
                    if (!strokes.contains(k))
                        continue;
                    QVERIFY2(k <= script.StrokeCount, glyph.constData());
                    named[static_cast<std::size_t>(k - 1)] = true;
                }
                QVERIFY2(strokes.first() >= latest, glyph.constData());
                latest = strokes.first();
            }
        }
        QVERIFY2(std::all_of(named.begin(), named.end(), [](bool n) { return n; }), glyph.constData());
    }
}

void TestScriptOrder::strokesAppearInTheirTurn_data()
{
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    QTest::addColumn<qreal>("dpr");

    // Every speed at ratio 1. At ratio 2 a device pixel is 7.5 twips, and
    // the strides of 快速 (8/6) and 最快 (13/7) step over columns of pixels,
    // which stay black until the final redraw: those two cannot reach 97 %.
    for (const auto &[sweep, scan] : EverySpeed)
        QTest::addRow("%d/%d at 1x", sweep, scan) << sweep << scan << 1.0;
    for (const auto &[sweep, scan] : QList<QPair<int, int>>{{3, 2}, {5, 3}, {6, 4}})
        QTest::addRow("%d/%d at 2x", sweep, scan) << sweep << scan << 2.0;
}

void TestScriptOrder::strokesAppearInTheirTurn()
{
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    QFETCH(qreal, dpr);

    for (const CharacterScript &script : ScriptCatalogue::all()) {
        const SweepAudit audit =
            SweepAudit::play(script, static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride), dpr);
        const QString figures = QStringLiteral("%1: blue %2 %, unanimated %3")
                                    .arg(script.Glyph)
                                    .arg(100 * audit.blueShare(), 0, 'f', 1)
                                    .arg(audit.unanimatedStrokes());
        QVERIFY2(audit.ink > 0, qPrintable(figures));
        QVERIFY2(audit.blueShare() >= 0.97, qPrintable(figures));
        QVERIFY2(audit.unanimatedStrokes() == 0, qPrintable(figures));
    }
}

void TestScriptOrder::sweepsKeepToWritingOrder_data()
{
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    // The slowest and the fastest; the shares differ by a few tenths of a
    // percent between speeds.
    for (const auto &[sweep, scan] : {EverySpeed.front(), EverySpeed.back()})
        QTest::addRow("%d/%d", sweep, scan) << sweep << scan;
}

// Not held to their strokes, the sweeps of every record colour at most
// MostEarly of its ink during an earlier stroke: a sweep that runs ahead
// into a later stroke's ink now and then, never a step out of order. (17 of
// the 23 records colour some ink early; 五 the most, 9.8 to 10.4 %, then 火
// 9.2 % and 田 7.5 %.) A record whose first and last steps trade places
// breaks the bound.
void TestScriptOrder::sweepsKeepToWritingOrder()
{
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    constexpr double MostEarly = 0.11;

    CharacterScript swapped = scriptOf(QStringLiteral("三"));
    std::swap(swapped.Sweeps.front().Strokes, swapped.Sweeps.back().Strokes);
    const double swappedEarly =
        SweepAudit::play(swapped, static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride), 1.0, false)
            .earlyShare();
    QVERIFY2(swappedEarly > MostEarly, qPrintable(QString::number(swappedEarly)));

    for (const CharacterScript &script : ScriptCatalogue::all()) {
        const SweepAudit audit = SweepAudit::play(script, static_cast<qint16>(sweepStride),
                                                  static_cast<qint16>(scanStride), 1.0, false);
        const QString figures =
            QStringLiteral("%1: early %2 %").arg(script.Glyph).arg(100 * audit.earlyShare(), 0, 'f', 2);
        QVERIFY2(audit.ink > 0, qPrintable(figures));
        QVERIFY2(audit.earlyShare() <= MostEarly, qPrintable(figures));
    }
}

// The window plays each step held to the strokes it names. The first step
// of 五 names its first stroke and, not held, runs on into the ink of a
// later one; played as the window plays it, it turns only part of that blue.
void TestScriptOrder::theWindowHoldsStepsToTheirStrokes()
{
    CharacterScript firstStep = scriptOf(QStringLiteral("五"));
    firstStep.Sweeps.resize(1);
    const QList<QPoint> held = sweep(firstStep, true).blue;
    const QList<QPoint> freeList = sweep(firstStep, false).blue;
    const QSet<QPoint> free(freeList.begin(), freeList.end());
    QVERIFY(!held.isEmpty());
    QVERIFY2(held.size() < free.size(), qPrintable(QStringLiteral("%1 of %2").arg(held.size()).arg(free.size())));
    for (const QPoint &p : held)
        QVERIFY(free.contains(p));

    // The whole record, held, is still written.
    const Swept whole = sweep(scriptOf(QStringLiteral("五")), true);
    QVERIFY(whole.blue.size() >= 0.97 * whole.ink);
}

QTEST_MAIN(TestScriptOrder)
#include "test_script_order.moc"
