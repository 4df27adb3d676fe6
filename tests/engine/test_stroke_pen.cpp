// The pen that writes along the stroke data, on a small two-stroke glyph: a
// bar and a post that cross. Which stroke each ink pixel belongs to, where
// the pen passes it, and how the canvas looks at any moment of the writing.

#include "Palette.h"
#include "Panel.h"
#include "StrokeLibrary.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

using namespace tulvane;
using namespace std::chrono_literals;

namespace {

// At 72 points the em is 96 pixels, so a 1440-twip panel holds the whole em.
constexpr double Points = 72;
const QSizeF PanelSize(1440, 1440);

QPainterPath rectangle(double left, double bottom, double right, double top)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, bottom), QPointF(right, top)));
    return path;
}

// Data coordinates, y up: the bar (stroke 0) runs left to right at mid
// height, the post (stroke 1) from top to bottom through its middle.
CharacterStrokes barAndPost()
{
    CharacterStrokes strokes;
    strokes.character = U'十';
    strokes.strokes.push_back({rectangle(100, 400, 900, 520), {QPointF(120, 460), QPointF(880, 460)}});
    strokes.strokes.push_back({rectangle(440, 100, 560, 800), {QPointF(500, 780), QPointF(500, 120)}});
    return strokes;
}

// A stray ink pixel beside the lower part of the post, outside both outlines.
QPointF strayInk()
{
    return dataToTwips(QPointF(0, 0), Points).map(QPointF(600, 200));
}

// Stamps the union of the outlines in StrokeInk, aliased, plus the stray
// pixel, as the canvas stamps a glyph.
void stamp(Panel &panel, const CharacterStrokes &strokes)
{
    const double scale = panel.devicePixelRatio() / TwipsPerPixel;  // device pixels per twip
    QImage outlines(panel.image().size(), QImage::Format_RGB32);
    outlines.fill(Qt::white);
    {
        QPainter painter(&outlines);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(dataToTwips(QPointF(0, 0), Points) * QTransform::fromScale(scale, scale));
        for (const Stroke &stroke : strokes.strokes)
            painter.fillPath(stroke.outline, Qt::black);
    }
    for (int y = 0; y < outlines.height(); ++y) {
        for (int x = 0; x < outlines.width(); ++x) {
            if (outlines.pixel(x, y) == qRgb(0, 0, 0))
                panel.setPixel((x + 0.5) / scale, (y + 0.5) / scale, StrokeInk);
        }
    }
    const QPointF stray = strayInk();
    panel.setPixel(stray.x(), stray.y(), StrokeInk);
}

QList<QPoint> pixelsOf(const QImage &image, int rgb)
{
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (static_cast<int>(line[x] & 0xFFFFFFu) == rgb)
                found.append(QPoint(x, y));
        }
    }
    return found;
}

int colourAt(const QImage &image, QPoint p)
{
    return static_cast<int>(image.pixel(p) & 0xFFFFFFu);
}

QPoint device(const Panel &panel, QPointF twips)
{
    const double scale = panel.devicePixelRatio() / TwipsPerPixel;
    return QPoint(static_cast<int>(twips.x() * scale), static_cast<int>(twips.y() * scale));
}

QPoint deviceOfData(const Panel &panel, QPointF data)
{
    return device(panel, dataToTwips(QPointF(0, 0), Points).map(data));
}

// The data point at the centre of a device pixel, worked out by hand: the em
// of 1024 units is 96 pixels at ratio 1, and y = 900 is the top.
QPointF dataAt(const Panel &panel, QPoint p)
{
    const double pixelsPerUnit = 96.0 / 1024 * panel.devicePixelRatio();
    return {(p.x() + 0.5) / pixelsPerUnit, 900 - (p.y() + 0.5) / pixelsPerUnit};
}

// Whether the bar's rectangle holds the pixel's centre. Every other ink
// pixel is the post's: its own, or the stray one beside it.
bool inBar(const Panel &panel, QPoint p)
{
    const QPointF d = dataAt(panel, p);
    return d.x() >= 100 && d.x() <= 900 && d.y() >= 400 && d.y() <= 520;
}

} // namespace

class TestStrokePen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyInkPixelHasOneStroke_data();
    void everyInkPixelHasOneStroke();
    void thePenGrowsOneStrokeAtATime_data();
    void thePenGrowsOneStrokeAtATime();
    void timeOnlyMovesForwards();
    void theStridesScaleThePace_data();
    void theStridesScaleThePace();
};

void TestStrokePen::everyInkPixelHasOneStroke_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

void TestStrokePen::everyInkPixelHasOneStroke()
{
    QFETCH(double, ratio);
    Panel panel(PanelSize, ratio);
    const CharacterStrokes strokes = barAndPost();
    stamp(panel, strokes);
    const StrokePixelMap map(strokes, {QPointF(0, 0), Points}, panel.image());

    const QList<QPoint> ink = pixelsOf(panel.image(), StrokeInk);
    QCOMPARE(map.inkPixelCount(), ink.size());
    QCOMPARE(qsizetype(map.pixels(0).size() + map.pixels(1).size()), ink.size());
    for (const QPoint p : ink)
        QVERIFY(map.strokeAt(p) == 0 || map.strokeAt(p) == 1);
    QCOMPARE(map.strokeAt(QPoint(0, 0)), -1);  // paper
    QCOMPARE(map.strokeAt(QPoint(-1, 5)), -1);

    // Every ink pixel belongs to the stroke whose rectangle holds it, the bar
    // where they cross (it is written first), the post for the stray one.
    for (const QPoint p : ink)
        QCOMPARE(map.strokeAt(p), inBar(panel, p) ? 0 : 1);
    QCOMPARE(map.strokeAt(deviceOfData(panel, QPointF(500, 460))), 0);
    QCOMPARE(map.strokeAt(deviceOfData(panel, QPointF(500, 700))), 1);
    QCOMPARE(map.strokeAt(deviceOfData(panel, QPointF(200, 460))), 0);
    // The stray pixel, held by no outline, goes to the nearer post.
    QCOMPARE(map.nearestRulePixelCount(), 1);
    QCOMPARE(map.strokeAt(device(panel, strayInk())), 1);

    // Along the bar the pen moves left to right: the leftmost ink lies at the
    // median's start, the rightmost at its end, and along grows with x.
    const auto bar = map.pixels(0);
    QVERIFY(!bar.empty());
    const double barLength = map.medianLength(0);
    QVERIFY(qAbs(barLength - 760 * 96.0 * 15 / 1024) < 1e-6);
    QCOMPARE(bar.front().along, 0.0f);
    QVERIFY(qAbs(bar.back().along - barLength) < 1e-3);
    for (std::size_t i = 1; i < bar.size(); ++i) {
        QVERIFY(bar[i - 1].along <= bar[i].along);
        if (bar[i - 1].device.y() == bar[i].device.y() && bar[i - 1].along < bar[i].along)
            QVERIFY(bar[i - 1].device.x() < bar[i].device.x());
    }
    // The post is written downwards: its lowest pixel comes last.
    const auto post = map.pixels(1);
    QVERIFY(post.front().device.y() < post.back().device.y());
}

void TestStrokePen::thePenGrowsOneStrokeAtATime_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

void TestStrokePen::thePenGrowsOneStrokeAtATime()
{
    QFETCH(double, ratio);
    Panel panel(PanelSize, ratio);
    const CharacterStrokes strokes = barAndPost();
    stamp(panel, strokes);
    const StrokePixelMap map(strokes, {QPointF(0, 0), Points}, panel.image());
    const PenPace pace{1000, 100ms};
    StrokePen pen(map, panel, pace);

    const auto barTime = std::chrono::nanoseconds(std::llround(map.medianLength(0) / 1000 * 1e9));
    QCOMPARE(pen.strokeStart(0), 0ns);
    QCOMPARE(pen.strokeEnd(0), barTime);
    QCOMPARE(pen.strokeStart(1), barTime + 100ms);
    QCOMPARE(pen.duration(), pen.strokeEnd(1));

    const QList<QPoint> ink = pixelsOf(panel.image(), StrokeInk);

    // Halfway along the bar, whose median runs from x = 120 to 880: the bar
    // is blue left of x = 500 and black right of it (a pixel's width either
    // side left open), the post all black.
    const QRect changed = pen.advanceTo(barTime / 2);
    const double pixelInUnits = 1024 / 96.0 / ratio;
    for (const QPoint p : ink) {
        const double x = dataAt(panel, p).x();
        if (inBar(panel, p) && x < 500 - pixelInUnits)
            QCOMPARE(colourAt(panel.image(), p), SweptInk);
        else if (!inBar(panel, p) || x > 500 + pixelInUnits)
            QCOMPARE(colourAt(panel.image(), p), StrokeInk);
    }
    const QList<QPoint> blue = pixelsOf(panel.image(), SweptInk);
    QVERIFY(!blue.isEmpty());
    QRect blueBounds;
    for (const QPoint p : blue)
        blueBounds |= QRect(p, QSize(1, 1));
    QCOMPARE(changed, blueBounds);

    // In the gap the bar is done and the post has not begun.
    pen.advanceTo(barTime + 50ms);
    for (const QPoint p : ink)
        QCOMPARE(colourAt(panel.image(), p), inBar(panel, p) ? SweptInk : StrokeInk);
    QVERIFY(!pen.finished());

    // At the end nothing of the glyph is left black.
    pen.advanceTo(pen.duration());
    QVERIFY(pen.finished());
    QVERIFY(pixelsOf(panel.image(), StrokeInk).isEmpty());
    QCOMPARE(pixelsOf(panel.image(), SweptInk).size(), ink.size());
}

void TestStrokePen::timeOnlyMovesForwards()
{
    Panel panel(PanelSize);
    const CharacterStrokes strokes = barAndPost();
    stamp(panel, strokes);
    const StrokePixelMap map(strokes, {QPointF(0, 0), Points}, panel.image());
    StrokePen pen(map, panel, PenPace{1000, 100ms});
    pen.advanceTo(pen.strokeStart(1) + 10ms);
    const QImage before = panel.image();
    QVERIFY(pen.advanceTo(pen.strokeEnd(0)).isEmpty());
    QVERIFY(pen.advanceTo(pen.strokeStart(1) + 10ms).isEmpty());
    QCOMPARE(panel.image(), before);
    QVERIFY(!pen.advanceTo(pen.duration() + 1s).isEmpty());
    QVERIFY(pen.finished());
}

void TestStrokePen::theStridesScaleThePace_data()
{
    QTest::addColumn<int>("sweep");
    QTest::addColumn<int>("scan");
    QTest::addColumn<double>("factor");  // how much faster than 中速
    QTest::newRow("慢速") << 3 << 2 << 6.0 / 15;
    QTest::newRow("中速") << 5 << 3 << 1.0;
    QTest::newRow("after start-up") << 6 << 4 << 24.0 / 15;
    QTest::newRow("最快") << 13 << 7 << 91.0 / 15;
    QTest::newRow("strides below 1") << 0 << -3 << 1.0 / 15;
}

void TestStrokePen::theStridesScaleThePace()
{
    QFETCH(int, sweep);
    QFETCH(int, scan);
    QFETCH(double, factor);
    const PenPace pace = PenPace::forStrides(static_cast<qint16>(sweep), static_cast<qint16>(scan));
    QVERIFY(qAbs(pace.twipsPerSecond / PenPace::BaseTwipsPerSecond - factor) < 1e-9);
    const double gapRatio = std::chrono::duration<double>(PenPace::BaseGap) / pace.gap;
    QVERIFY(qAbs(gapRatio - factor) < 1e-6);
}

QTEST_MAIN(TestStrokePen)
#include "test_stroke_pen.moc"
