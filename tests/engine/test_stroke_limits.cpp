// Steps limited to the strokes they name, on 十 stamped in the program's face
// (stroke 1 the 横, stroke 2 the 竖; where they cross, the ink is the 横's):
// which ink each step recolours, on the panel's raster and through pixel()
// and setPixel(); and what the audit of a script's sweeps reports. Which
// pixels are which stroke's is told by the frame judge from the data's
// outlines laid on the printed character, not by the map the steps use.

#include "CharacterScript.h"
#include "FrameJudge.h"
#include "Palette.h"
#include "Panel.h"
#include "PlainView.h"
#include "SpeedOptions.h"
#include "StrokeLibrary.h"
#include "StrokePixelMap.h"
#include "SweepAudit.h"
#include "Sweeps.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace tulvane;

namespace {

std::shared_ptr<const CharacterStrokes> shiStrokes()
{
    static const auto strokes = std::make_shared<const CharacterStrokes>(*StrokeLibrary::builtIn().find(U'十'));
    return strokes;
}

CharacterScript shi(std::vector<StrokeSweep> sweeps)
{
    CharacterScript script;
    script.Glyph = QStringLiteral("十");
    script.GlyphFontSize = 200;
    script.Sweeps = std::move(sweeps);
    script.Strokes = shiStrokes();
    return script;
}

using S = StrokeSet;
using P = SweepPrimitive;

// Whether an ink pixel of a stroke (index from 0) at a device column, with
// the column's left edge at `leftTwips`, is to turn blue.
using Expected = std::function<bool(int stroke, double leftTwips)>;

// The whole canvas, and its left part up to x = 2040 twips (a whole number of
// pixels at ratios 1 and 2, and of probe steps at strides 6/4).
const std::vector<int> Whole{0, 0, 4095, 4095};
constexpr int Split = 2040;

std::vector<int> crossWithBarOverLeftPart(const std::vector<int> &down)
{
    // Three bar pieces side by side over x 0…2040, full height; then a down
    // sweep over `down`.
    return {0, 4095, 1000, 0, 4095, 1500, 0, 4095, Split, 0, down[0], down[1], down[2], down[3]};
}

} // namespace

Q_DECLARE_METATYPE(StrokeSweep)
Q_DECLARE_METATYPE(std::vector<StrokeSweep>)
Q_DECLARE_METATYPE(Expected)

class TestStrokeLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepRecoloursOnlyItsStrokes_data();
    void stepRecoloursOnlyItsStrokes();
    void auditTellsTheOrderOfTheInk_data();
    void auditTellsTheOrderOfTheInk();
};

void TestStrokeLimits::stepRecoloursOnlyItsStrokes_data()
{
    QTest::addColumn<StrokeSweep>("step");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("direct");  // on the panel's raster, or through pixel() and setPixel()

    const Expected all = [](int, double) { return true; };
    const QList<std::tuple<const char *, StrokeSweep, Expected>> cases{
        {"its stroke only", {P::SweepDown, Whole, {S{2}}}, [](int k, double) { return k == 1; }},
        {"the other stroke, with the crossing", {P::SweepDown, Whole, {S{1}}},
         [](int k, double) { return k == 0; }},
        {"both strokes", {P::SweepDown, Whole, {S{1, 2}}}, all},
        {"no strokes named", {P::SweepDown, Whole, {}}, all},
        {"a stroke the character lacks", {P::SweepDown, Whole, {S{3}}}, [](int, double) { return false; }},
        {"backward walk", {P::SweepUp, Whole, {S{2}}}, [](int k, double) { return k == 1; }},
        // The bar pieces write the 横 over the left part only, the down
        // sweep the whole 竖.
        {"composite piece by piece",
         {P::CrossSweep, crossWithBarOverLeftPart(Whole), {S{1}, S{1}, S{1}, S{2}}},
         [](int k, double left) { return k == 1 || left <= Split; }},
        // One set for every piece: the down sweep over the right part is
        // limited too, so the 横 stays black there.
        {"one set for all pieces",
         {P::CrossSweep, crossWithBarOverLeftPart({Split, 0, 4095, 4095}), {S{2}}},
         [](int k, double) { return k == 1; }},
        // Bands of a slanted sweep are pieces too; the last entry holds on.
        {"slanted bands", {P::SlantDown, {0, 0, 4095, 3700, 4095}, {S{2}}}, [](int k, double) { return k == 1; }},
    };
    for (const qreal dpr : {1.0, 2.0}) {
        for (const bool direct : {true, false}) {
            for (const auto &[name, step, expected] : cases) {
                QTest::addRow("%s, %gx, %s", name, dpr, direct ? "raster" : "pixel calls")
                    << step << expected << dpr << direct;
            }
        }
    }
}

void TestStrokeLimits::stepRecoloursOnlyItsStrokes()
{
    QFETCH(StrokeSweep, step);
    QFETCH(Expected, expected);
    QFETCH(qreal, dpr);
    QFETCH(bool, direct);

    Panel canvas(QSizeF(4095, 4095), dpr);
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(200);
    canvas.setFont(font);
    canvas.setTextColour(StrokeInk);
    canvas.setAntialiasedText(false);
    canvas.clear();
    canvas.print(QStringLiteral("十"));
    const QImage stamped = canvas.image().copy();
    const StrokePixelMap map(*shiStrokes(), {QPointF(0, 0), 200}, stamped);
    QCOMPARE(map.strokeCount(), 2);

    // The strokes' own pixels, and those that both outlines hold (the
    // crossing, the 横's), from the outlines fitted to the finished 十.
    Panel finished(QSizeF(4095, 4095), dpr);
    finished.setFont(font);
    finished.setTextColour(SweptInk);
    finished.clear();
    finished.print(QStringLiteral("十"));
    framejudge::FrameJudge judge(framejudge::dataStrokes(*shiStrokes()));
    judge.addFrame(stamped);
    judge.addFrame(finished.image());
    const std::optional<framejudge::Layout> layout = judge.layout();
    QVERIFY(layout && layout->fit.overlap > 0.95);
    std::vector<int> strokeOf(std::size_t(stamped.width()) * std::size_t(stamped.height()), -1);
    const auto index = [&](int x, int y) { return std::size_t(y) * std::size_t(stamped.width()) + std::size_t(x); };
    for (int stroke = 0; stroke < 2; ++stroke) {
        QVERIFY(layout->exclusive[std::size_t(stroke)].size() > 1000 * dpr * dpr);
        for (const QPoint p : layout->exclusive[std::size_t(stroke)])
            strokeOf[index(p.x(), p.y())] = stroke;
    }
    // The crossing: ink both outlines hold, 2 pixels in from either's edge
    // (the data's outlines of 十 overlap only narrowly).
    const auto inBoth = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (layout->outlinesAt(QPoint(x + dx, y + dy)) != 3u)
                    return false;
            }
        }
        return true;
    };
    for (int y = 2; y < stamped.height() - 2; ++y) {
        for (int x = 2; x < stamped.width() - 2; ++x) {
            if ((stamped.pixel(x, y) & 0xFFFFFFu) == 0u && inBoth(x, y)) {
                strokeOf[index(x, y)] = 0;
            }
        }
    }

    PlainView plain(canvas);
    SweepEngine engine(direct ? static_cast<PixelSurface &>(canvas) : plain, StartupStrides);
    engine.limitToStrokes(&map);
    engine.run(step);

    const double scale = dpr / TwipsPerPixel;
    int blue = 0;
    for (int y = 0; y < stamped.height(); ++y) {
        for (int x = 0; x < stamped.width(); ++x) {
            const QRgb was = stamped.pixel(x, y) & 0xFFFFFFu;
            const QRgb now = canvas.image().pixel(x, y) & 0xFFFFFFu;
            if (was != static_cast<QRgb>(StrokeInk)) {
                QCOMPARE(now, was);
                continue;
            }
            const int stroke = strokeOf[index(x, y)];
            if (stroke < 0) {
                // Edge ink the judge leaves open: blue or black, nothing else.
                QVERIFY(now == static_cast<QRgb>(SweptInk) || now == static_cast<QRgb>(StrokeInk));
                continue;
            }
            const QRgb want = expected(stroke, x / scale) ? SweptInk : StrokeInk;
            if (now != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of stroke %3 is %4").arg(x).arg(y).arg(stroke + 1).arg(now, 6, 16, QLatin1Char('0'))));
            blue += now == static_cast<QRgb>(SweptInk);
        }
    }
    // Unlimited in the unnamed case, nothing in the lacking one; else some.
    QVERIFY(blue > 0 || !expected(0, 0));
}

void TestStrokeLimits::auditTellsTheOrderOfTheInk_data()
{
    QTest::addColumn<std::vector<StrokeSweep>>("sweeps");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("allBlue");
    QTest::addColumn<bool>("secondEarly");  // all of stroke 2's ink coloured in stroke 1's turn
    QTest::addColumn<int>("unanimated");

    const StrokeSweep barThenPost = {P::SweepDown, Whole, {S{1}}};
    QTest::newRow("one free step names the 横 only")
        << std::vector<StrokeSweep>{barThenPost} << false << true << true << 1;
    QTest::newRow("limited, the same step leaves the 竖 black")
        << std::vector<StrokeSweep>{barThenPost} << true << false << false << 1;
    QTest::newRow("both strokes in turn")
        << std::vector<StrokeSweep>{{P::SweepRight, Whole, {S{1}}}, {P::SweepDown, Whole, {S{2}}}} << true << true
        << false << 0;
    QTest::newRow("the 竖 before the 横, free")
        << std::vector<StrokeSweep>{{P::SweepDown, Whole, {S{2}}}, {P::SweepRight, Whole, {S{1}}}} << false << true
        << false << 1;
}

void TestStrokeLimits::auditTellsTheOrderOfTheInk()
{
    QFETCH(std::vector<StrokeSweep>, sweeps);
    QFETCH(bool, limited);
    QFETCH(bool, allBlue);
    QFETCH(bool, secondEarly);
    QFETCH(int, unanimated);

    const SweepAudit audit = SweepAudit::play(shi(sweeps), 6, 4, 1.0, limited);
    QCOMPARE(audit.strokeInk.size(), std::size_t(2));
    QVERIFY(audit.strokeInk[0] > 0 && audit.strokeInk[1] > 0);
    QCOMPARE(audit.strokeInk[0] + audit.strokeInk[1], audit.ink);
    QCOMPARE(audit.blue == audit.ink, allBlue);
    if (!allBlue)
        QCOMPARE(audit.blue, audit.strokeInk[0]);
    QCOMPARE(audit.early, secondEarly ? audit.strokeInk[1] : 0);
    QCOMPARE(audit.unanimatedStrokes(), unanimated);
    QCOMPARE(audit.pieces.size(), sweeps.size());
}

QTEST_MAIN(TestStrokeLimits)
#include "test_stroke_limits.moc"
