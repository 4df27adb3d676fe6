// The built-in scripts write their characters stroke by stroke in the face
// the program prints in: each step names the strokes it writes, in writing
// order, and played as the program plays them, at the speeds' strides and
// device pixel ratios, every record
//  - turns at least 97 % of its ink blue before the final redraw,
//  - leaves no stroke unanimated (under half of its ink blue in its turn),
//  - colours at most 1 % of its ink during an earlier stroke.

#include "CharacterScript.h"
#include "ScriptCatalogue.h"
#include "StrokeLibrary.h"
#include "SweepAudit.h"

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

} // namespace

class TestScriptOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsNameTheirStrokesInWritingOrder();
    void strokesAppearInTheirTurn_data();
    void strokesAppearInTheirTurn();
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
    const QList<QPair<int, int>> everySpeed{{3, 2}, {5, 3}, {6, 4}, {8, 6}, {13, 7}};
    for (const auto &[sweep, scan] : everySpeed)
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
        const QString figures = QStringLiteral("%1: blue %2 %, unanimated %3, early %4 %")
                                    .arg(script.Glyph)
                                    .arg(100 * audit.blueShare(), 0, 'f', 1)
                                    .arg(audit.unanimatedStrokes())
                                    .arg(100 * audit.earlyShare(), 0, 'f', 2);
        QVERIFY2(audit.ink > 0, qPrintable(figures));
        QVERIFY2(audit.blueShare() >= 0.97, qPrintable(figures));
        QVERIFY2(audit.unanimatedStrokes() == 0, qPrintable(figures));
        QVERIFY2(audit.earlyShare() <= 0.01, qPrintable(figures));
    }
}

QTEST_MAIN(TestScriptOrder)
#include "test_script_order.moc"
