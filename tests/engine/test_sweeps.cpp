// Tests of the sweep primitives: the order in which each one probes the
// surface, the strides it uses, what a probe recolours, and how the banded,
// triangular and composite sweeps hand their arguments on.

#include "Palette.h"
#include "PixelSurface.h"
#include "SpeedOptions.h"
#include "StrokeSweep.h"
#include "Sweeps.h"

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

using namespace tulvane;

namespace {

// One probed point, compared exactly (QPointF would compare fuzzily).
struct Probe {
    double x;
    double y;
    friend bool operator==(const Probe &, const Probe &) = default;
};

char *toString(const Probe &p)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y));
}

using Probes = QList<Probe>;

// A rectangle sweep as a composite hands it on.
struct Rect {
    SweepPrimitive kind;
    double x1, y1, x2, y2;
};

using Call = std::function<void(SweepEngine &)>;

} // namespace

Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(tulvane::SweepPrimitive)
Q_DECLARE_METATYPE(tulvane::StrokeSweep)

namespace {

// Answers every read with one colour and records every read and write.
class RecordingSurface : public PixelSurface {
public:
    struct Write {
        Probe at;
        int rgb;
        friend bool operator==(const Write &, const Write &) = default;
    };

    int colour = StrokeInk;
    mutable Probes reads;
    QList<Write> writes;

    int pixel(double x, double y) const override
    {
        reads.append({x, y});
        return colour;
    }
    void setPixel(double x, double y, int rgb) override { writes.append({{x, y}, rgb}); }
};

char *toString(const RecordingSurface::Write &w)
{
    return QTest::toString(QStringLiteral("(%1, %2) <- %3").arg(w.at.x).arg(w.at.y).arg(w.rgb, 6, 16, QLatin1Char('0')));
}

// A small image at 15 twips a pixel; points off the image read NoPixel.
class ImageSurface : public PixelSurface {
public:
    ImageSurface(int width, int height)
        : image(width, height, QImage::Format_RGB32)
    {
        image.fill(toColor(StrokeInk));
    }

    QImage image;
    int writesOutside = 0;

    int pixel(double x, double y) const override
    {
        int ix = 0;
        int iy = 0;
        if (!locate(x, y, ix, iy))
            return NoPixel;
        return static_cast<int>(image.pixel(ix, iy) & 0xFFFFFFu);
    }
    void setPixel(double x, double y, int rgb) override
    {
        int ix = 0;
        int iy = 0;
        if (!locate(x, y, ix, iy)) {
            ++writesOutside;
            return;
        }
        image.setPixel(ix, iy, toColor(rgb).rgb());
    }

private:
    bool locate(double x, double y, int &ix, int &iy) const
    {
        ix = static_cast<int>(std::floor(x / 15.0));
        iy = static_cast<int>(std::floor(y / 15.0));
        return image.rect().contains(ix, iy);
    }
};

class CountingObserver : public ProbeObserver {
public:
    int count = 0;
    std::function<void(int)> onProbe;

    void probed(qint64 n) override
    {
        count += static_cast<int>(n);
        if (onProbe)
            onProbe(count);
    }
};

// Changes both strides to 1 under the first probe, as a click on a speed
// option would if it could run in the middle of a sweep.
void switchToStride1OnFirstProbe(CountingObserver &observer, SweepEngine &engine)
{
    observer.onProbe = [&engine](int count) {
        if (count == 1)
            engine.setStrides(Strides{1, 1});
    };
}

// The walk of a rectangle sweep written out plainly: forward sweeps from
// (x1, y1), backward ones from (x2, y2), outer loop by sweepStride.
Probes referenceWalk(const Rect &r, int sweepStride, int scanStride)
{
    Probes out;
    switch (r.kind) {
    case SweepPrimitive::SweepRight:
        for (double x = r.x1; x <= r.x2; x += sweepStride)
            for (double y = r.y1; y <= r.y2; y += scanStride)
                out.append({x, y});
        break;
    case SweepPrimitive::SweepDown:
        for (double y = r.y1; y <= r.y2; y += sweepStride)
            for (double x = r.x1; x <= r.x2; x += scanStride)
                out.append({x, y});
        break;
    case SweepPrimitive::SweepLeft:
        for (double x = r.x2; x >= r.x1; x -= sweepStride)
            for (double y = r.y2; y >= r.y1; y -= scanStride)
                out.append({x, y});
        break;
    case SweepPrimitive::SweepUp:
        for (double y = r.y2; y >= r.y1; y -= sweepStride)
            for (double x = r.x2; x >= r.x1; x -= scanStride)
                out.append({x, y});
        break;
    default:
        qFatal("referenceWalk: not a rectangle sweep");
    }
    return out;
}

Probes referenceWalk(const QList<Rect> &rects, int sweepStride, int scanStride)
{
    Probes out;
    for (const Rect &r : rects)
        out += referenceWalk(r, sweepStride, scanStride);
    return out;
}

void sweep(SweepEngine &engine, const Rect &r)
{
    switch (r.kind) {
    case SweepPrimitive::SweepRight:
        engine.SweepRight(r.x1, r.y1, r.x2, r.y2);
        break;
    case SweepPrimitive::SweepDown:
        engine.SweepDown(r.x1, r.y1, r.x2, r.y2);
        break;
    case SweepPrimitive::SweepLeft:
        engine.SweepLeft(r.x1, r.y1, r.x2, r.y2);
        break;
    case SweepPrimitive::SweepUp:
        engine.SweepUp(r.x1, r.y1, r.x2, r.y2);
        break;
    default:
        qFatal("sweep: not a rectangle sweep");
    }
}

Probes recordProbes(Strides strides, const Call &call)
{
    RecordingSurface surface;
    SweepEngine engine(surface, strides);
    call(engine);
    return surface.reads;
}

Strides strides(int sweepStride, int scanStride)
{
    return Strides{static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride)};
}

constexpr auto Right = SweepPrimitive::SweepRight;
constexpr auto Down = SweepPrimitive::SweepDown;
constexpr auto Left = SweepPrimitive::SweepLeft;
constexpr auto Up = SweepPrimitive::SweepUp;

// Arguments for each composite: all different, and chosen so that every
// rectangle the composite hands on is non-empty. With strides of 1 a single
// wrongly routed argument then changes the probe sequence.
const std::vector<int> HookFrameArgs{10, 12, 20, 24, 14, 22, 30, 34, 16, 38, 40, 26, 36, 32, 28, 18};
const std::vector<int> FrameArgs{10, 12, 22, 26, 14, 24, 34, 32, 16, 36, 28, 30, 18, 20};
const std::vector<int> BarredFrameArgs{10, 12, 32, 34, 14, 40, 52, 50, 16, 54, 36, 38, 18,
                                       20, 22, 42, 58, 24, 60, 26, 28, 44, 46, 30, 56, 48};
const std::vector<int> CrossArgs{10, 24, 22, 12, 26, 34, 14, 28, 36, 16, 18, 20, 30, 32};
const std::vector<int> BoxArgs{10, 12, 22, 26, 14, 24, 36, 34, 16, 30, 18, 28, 20, 32};
// a6 is odd so that a6 − 20 differs from every argument.
const std::vector<int> CombArgs{10, 34, 36, 32, 12, 53, 14, 38, 40, 60, 16, 18, 70, 20, 22, 42,
                                44, 62, 56, 46, 66, 24, 48, 54, 26, 28, 64, 30, 58, 72, 50, 68};

// The rectangles each composite hands on, step by step; a(k) is argument k.
QList<Rect> compositeRects(SweepPrimitive primitive, const std::vector<int> &args)
{
    const auto a = [&args](int k) { return static_cast<double>(args.at(k - 1)); };
    switch (primitive) {
    case SweepPrimitive::HookFrameSweep:
        return {{Down, a(1), a(2), a(3), a(4)},     {Down, a(5), a(4), a(6), a(7)},
                {Right, a(3), a(9), a(15), a(4)},   {Right, a(15), a(9), a(8), a(4)},
                {Down, a(8), a(9), a(10), a(12)},   {Down, a(13), a(12), a(11), a(14)},
                {Up, a(15), a(16), a(13), a(14)}};
    case SweepPrimitive::FrameSweep:
        return {{Down, a(1), a(2), a(3), a(4)},   {Down, a(5), a(4), a(6), a(7)},
                {Right, a(3), a(9), a(8), a(4)},  {Down, a(11), a(9), a(10), a(12)},
                {Up, a(13), a(14), a(11), a(12)}};
    case SweepPrimitive::BarredFrameSweep:
        return {{Down, a(1), a(2), a(3), a(4)},      {Down, a(5), a(4), a(3), a(7)},
                {Down, a(15), a(7), a(6), a(17)},    {Down, a(18), a(17), a(16), a(19)},
                {Right, a(3), a(9), a(8), a(4)},     {Down, a(11), a(9), a(10), a(12)},
                {Up, a(13), a(14), a(11), a(12)},    {Right, a(20), a(21), a(22), a(23)},
                {Right, a(6), a(24), a(25), a(26)}};
    case SweepPrimitive::CrossSweep:
        return {{Right, a(1), a(4), a(3), a(2)},  {Right, a(3), a(7), a(6), a(5)},
                {Right, a(6), a(10), a(9), a(8)}, {Down, a(11), a(12), a(13), a(14)}};
    case SweepPrimitive::BoxSweep:
        return {{Down, a(1), a(2), a(3), a(4)},   {Down, a(5), a(4), a(6), a(7)},
                {Right, a(3), a(9), a(8), a(4)},  {Down, a(11), a(9), a(10), a(12)},
                {Right, a(13), a(12), a(14), a(7)}};
    case SweepPrimitive::CombSweep:
        return {{Right, a(1), a(5), a(4), a(2)},       {Right, a(4), a(7), a(6), a(3)},
                {Right, a(6), a(11), a(10), a(8)},     {Right, a(10), a(12), a(13), a(9)},
                {Down, a(14), a(15), a(16), a(17)},    {Down, a(6) - 20, a(17), a(18), a(19)},
                {Down, a(22), a(19), a(20), a(21)},    {Down, a(25), a(8), a(6), a(24)},
                {Down, a(26), a(24), a(23), a(27)},    {Down, a(10), a(17), a(30), a(29)},
                {Down, a(28), a(29), a(31), a(32)}};
    default:
        qFatal("compositeRects: not a composite");
    }
}

// The triangles of WedgeSweep as the drawing rules give them.
Probes upperTriangle(const std::vector<int> &a)
{
    Probes out;
    for (int i = 0; i <= 50; ++i)
        for (int d = 0; d <= i; ++d)
            out.append({a[0] - d * (a[0] - a[4]) / 50.0, a[1] + i * (a[5] - a[1]) / 50.0});
    return out;
}

Probes lowerTriangle(const std::vector<int> &a)
{
    Probes out;
    for (int i = 0; i <= 50; ++i)
        for (int d = 50 - i; d >= 0; --d)
            out.append({a[4] + d * (a[0] - a[4]) / 50.0, a[2] + i * (a[3] - a[2]) / 50.0});
    return out;
}

} // namespace

class TestSweeps : public QObject {
    Q_OBJECT

private slots:
    void rectangleSweepOrder_data();
    void rectangleSweepOrder();
    void stridesReadOnceAtEntry_data();
    void stridesReadOnceAtEntry();
    void compositeReadsStridesPerRectangle();
    void probeRecoloursOnlyStrokeInk_data();
    void probeRecoloursOnlyStrokeInk();
    void sweepOnImage_data();
    void sweepOnImage();
    void slantDownBands_data();
    void slantDownBands();
    void slantRightBands_data();
    void slantRightBands();
    void wedgeSweep_data();
    void wedgeSweep();
    void compositeRouting_data();
    void compositeRouting();
    void runDispatches_data();
    void runDispatches();
    void runPlaysStepsInOrder();
    void malformedArgumentsWalkNothing_data();
    void malformedArgumentsWalkNothing();
};

void TestSweeps::rectangleSweepOrder_data()
{
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    QTest::addColumn<QList<double>>("outer");  // values of the sweep-direction axis
    QTest::addColumn<QList<double>>("inner");  // values of the scan axis, per outer value

    const QList<double> up0to10by2{0, 2, 4, 6, 8, 10};
    const QList<double> down10to0by2{10, 8, 6, 4, 2, 0};
    QTest::newRow("right: from x1, whole column before the next")
        << Rect{Right, 0, 0, 10, 10} << 3 << 2 << QList<double>{0, 3, 6, 9} << up0to10by2;
    QTest::newRow("down: from y1, whole row before the next")
        << Rect{Down, 0, 0, 10, 10} << 3 << 2 << QList<double>{0, 3, 6, 9} << up0to10by2;
    QTest::newRow("left: from x2 and y2, misses x1")
        << Rect{Left, 0, 0, 10, 10} << 3 << 2 << QList<double>{10, 7, 4, 1} << down10to0by2;
    QTest::newRow("up: from y2 and x2, misses y1")
        << Rect{Up, 0, 0, 10, 10} << 3 << 2 << QList<double>{10, 7, 4, 1} << down10to0by2;
    QTest::newRow("right: non-square, ends hit on both axes")
        << Rect{Right, 5, 20, 9, 26} << 2 << 3 << QList<double>{5, 7, 9} << QList<double>{20, 23, 26};
    QTest::newRow("up: backward misses y1 and x1")
        << Rect{Up, 100, 40, 110, 50} << 4 << 7 << QList<double>{50, 46, 42} << QList<double>{110, 103};
    QTest::newRow("down: stride wider than the rectangle")
        << Rect{Down, 3, 4, 5, 6} << 100 << 100 << QList<double>{4} << QList<double>{3};
    QTest::newRow("left: single point") << Rect{Left, 7, 8, 7, 8} << 6 << 4 << QList<double>{7} << QList<double>{8};
    QTest::newRow("right: fractional start keeps its fraction")
        << Rect{Right, 0.5, 0.25, 3, 2.5} << 1 << 1 << QList<double>{0.5, 1.5, 2.5} << QList<double>{0.25, 1.25, 2.25};
    QTest::newRow("up: fractional end is stepped from, not snapped")
        << Rect{Up, 0, 0, 2.5, 2.75} << 1 << 2 << QList<double>{2.75, 1.75, 0.75} << QList<double>{2.5, 0.5};
    QTest::newRow("left: fractional bounds on both axes")
        << Rect{Left, -1.5, 0.5, 6.5, 2.5} << 3 << 1 << QList<double>{6.5, 3.5, 0.5} << QList<double>{2.5, 1.5, 0.5};

    // A reversed outer axis walks nothing; a reversed inner axis steps
    // through the outer loop without a probe.
    QTest::newRow("right: x1 > x2") << Rect{Right, 10, 0, 0, 10} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("down: y1 > y2") << Rect{Down, 0, 10, 10, 0} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("left: x1 > x2") << Rect{Left, 10, 0, 0, 10} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("up: y1 > y2") << Rect{Up, 0, 10, 10, 0} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("right: y1 > y2") << Rect{Right, 0, 10, 10, 0} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("down: x1 > x2") << Rect{Down, 10, 0, 0, 10} << 1 << 1 << QList<double>{} << QList<double>{};
    QTest::newRow("up: x1 > x2 by a fraction") << Rect{Up, 5.5, 0, 5, 10} << 1 << 1 << QList<double>{} << QList<double>{};
}

void TestSweeps::rectangleSweepOrder()
{
    QFETCH(Rect, rect);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    QFETCH(QList<double>, outer);
    QFETCH(QList<double>, inner);

    const bool xOuter = rect.kind == Right || rect.kind == Left;
    Probes expected;
    for (double o : outer)
        for (double i : inner)
            expected.append(xOuter ? Probe{o, i} : Probe{i, o});

    const Probes probes = recordProbes(strides(sweepStride, scanStride), [&](SweepEngine &e) { sweep(e, rect); });
    QCOMPARE(probes, expected);
}

void TestSweeps::stridesReadOnceAtEntry_data()
{
    QTest::addColumn<Rect>("rect");
    QTest::newRow("right") << Rect{Right, 0, 0, 10, 10};
    QTest::newRow("down") << Rect{Down, 0, 0, 10, 10};
    QTest::newRow("left") << Rect{Left, 0, 0, 10, 10};
    QTest::newRow("up") << Rect{Up, 0, 0, 10, 10};
}

void TestSweeps::stridesReadOnceAtEntry()
{
    QFETCH(Rect, rect);

    const Strides state = strides(3, 2);
    RecordingSurface surface;
    SweepEngine engine(surface, state);
    CountingObserver observer;
    // The speed option changes under the first probe of the first sweep.
    switchToStride1OnFirstProbe(observer, engine);
    engine.setProbeObserver(&observer);

    sweep(engine, rect);
    const Probes first = surface.reads;
    surface.reads.clear();
    sweep(engine, rect);

    QCOMPARE(first, referenceWalk(rect, 3, 2));
    QCOMPARE(first.size(), 24);
    QCOMPARE(surface.reads, referenceWalk(rect, 1, 1));
}

void TestSweeps::compositeReadsStridesPerRectangle()
{
    const QList<Rect> rects = compositeRects(SweepPrimitive::BoxSweep, BoxArgs);
    const Strides state = strides(3, 2);
    RecordingSurface surface;
    SweepEngine engine(surface, state);
    CountingObserver observer;
    switchToStride1OnFirstProbe(observer, engine);
    engine.setProbeObserver(&observer);

    engine.BoxSweep(BoxArgs);

    // The first rectangle keeps the strides it began with; every later one
    // reads them afresh.
    QCOMPARE(surface.reads, referenceWalk(rects.first(), 3, 2) + referenceWalk(rects.mid(1), 1, 1));
}

void TestSweeps::probeRecoloursOnlyStrokeInk_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("recoloured");
    QTest::newRow("stroke ink") << StrokeInk << true;
    QTest::newRow("paper white") << PaperWhite << false;
    QTest::newRow("guide green") << GuideInk << false;
    QTest::newRow("already swept") << SweptInk << false;
    QTest::newRow("near-black edge grey") << 0x010101 << false;
    QTest::newRow("blue-less black neighbour") << 0x000001 << false;
    QTest::newRow("off the surface") << NoPixel << false;
}

void TestSweeps::probeRecoloursOnlyStrokeInk()
{
    QFETCH(int, colour);
    QFETCH(bool, recoloured);

    const Strides state = strides(3, 2);
    RecordingSurface surface;
    surface.colour = colour;
    SweepEngine engine(surface, state);
    CountingObserver observer;
    engine.setProbeObserver(&observer);

    engine.probe(12.5, -40.25);
    QCOMPARE(surface.reads, Probes({{12.5, -40.25}}));
    QCOMPARE(observer.count, 1);
    using Write = RecordingSurface::Write;
    QList<Write> expectedWrites;
    if (recoloured)
        expectedWrites.append({{12.5, -40.25}, SweptInk});
    QCOMPARE(surface.writes, expectedWrites);

    // A whole sweep: one read and one notice per probe, and a write exactly
    // where the read found stroke ink.
    surface.reads.clear();
    surface.writes.clear();
    engine.SweepRight(0, 0, 10, 10);
    QCOMPARE(surface.reads.size(), 24);
    QCOMPARE(observer.count, 1 + 24);
    expectedWrites.clear();
    if (recoloured)
        for (const Probe &p : surface.reads)
            expectedWrites.append({p, SweptInk});
    QCOMPARE(surface.writes, expectedWrites);
}

void TestSweeps::sweepOnImage_data()
{
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<int>("stride");
    QTest::addColumn<QRect>("swept");  // pixels the probe grid covers

    QTest::newRow("inside, ends within pixels") << Rect{Right, 30, 30, 104, 59} << 1 << QRect(2, 2, 5, 2);
    QTest::newRow("whole surface and far beyond, stride under a pixel")
        << Rect{Down, -45, -45, 4200, 4200} << 13 << QRect(0, 0, 20, 20);
    QTest::newRow("partly off the left edge") << Rect{Left, -100, 0, 44, 14} << 1 << QRect(0, 0, 3, 1);
    QTest::newRow("wholly off the surface") << Rect{Up, 300, 300, 4200, 4200} << 7 << QRect();
    QTest::newRow("negative only") << Rect{Right, -4200, -4200, -1, -1} << 7 << QRect();
}

void TestSweeps::sweepOnImage()
{
    QFETCH(Rect, rect);
    QFETCH(int, stride);
    QFETCH(QRect, swept);

    ImageSurface surface(20, 20);
    // Pixels that are not stroke ink, inside every non-empty swept area.
    surface.image.setPixel(0, 0, toColor(PaperWhite).rgb());
    surface.image.setPixel(3, 2, toColor(GuideInk).rgb());
    surface.image.setPixel(4, 3, toColor(0x202020).rgb());
    QImage expected = surface.image;
    for (int y = swept.top(); y <= swept.bottom(); ++y)
        for (int x = swept.left(); x <= swept.right(); ++x)
            if ((expected.pixel(x, y) & 0xFFFFFFu) == static_cast<unsigned>(StrokeInk))
                expected.setPixel(x, y, toColor(SweptInk).rgb());

    const Strides state = strides(stride, stride);
    SweepEngine engine(surface, state);
    sweep(engine, rect);

    QCOMPARE(surface.image, expected);
    QCOMPARE(surface.writesOutside, 0);
}

void TestSweeps::slantDownBands_data()
{
    QTest::addColumn<std::vector<int>>("args");
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    QTest::addColumn<QList<Rect>>("bands");

    // Eleven bands, a tenth of the height each; the right edge moves from a3
    // to a5 and the last band hangs below a4.
    QList<Rect> narrowing;
    for (int i = 0; i <= 10; ++i)
        narrowing.append({Down, 100.0, 100.0 + 10 * i, 300.0 - 10 * i, 110.0 + 10 * i});
    QTest::newRow("right edge 300 to 200, rows 100 to 210") << std::vector<int>{100, 100, 300, 200, 200} << 1 << 1 << narrowing;
    QTest::newRow("same with strides that miss band ends")
        << std::vector<int>{100, 100, 300, 200, 200} << 3 << 7 << narrowing;

    QList<Rect> widening;
    for (int i = 0; i <= 10; ++i)
        widening.append({Down, 50.0, 10.0 * i, 60.0 + 2 * i, 10.0 * i + 10});
    QTest::newRow("right edge moving outwards") << std::vector<int>{50, 0, 60, 100, 80} << 2 << 1 << widening;

    // Height 5 gives bands half a twip high: real arithmetic, not whole numbers.
    QList<Rect> halves;
    for (int i = 0; i <= 10; ++i)
        halves.append({Down, 0.0, 0.5 * i, 20.0 - i, 0.5 * i + 0.5});
    QTest::newRow("fractional band height") << std::vector<int>{0, 0, 20, 5, 10} << 1 << 3 << halves;
}

void TestSweeps::slantDownBands()
{
    QFETCH(std::vector<int>, args);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    QFETCH(QList<Rect>, bands);

    QCOMPARE(bands.size(), 11);
    const Strides state = strides(sweepStride, scanStride);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) { e.SlantDown(args); });
    QCOMPARE(probes, referenceWalk(bands, sweepStride, scanStride));
}

void TestSweeps::slantRightBands_data()
{
    QTest::addColumn<std::vector<int>>("args");
    QTest::addColumn<QList<Rect>>("bands");

    // Each band is a3 / 10 thick and moves by (a5 − a2) / 10; a4 is unused.
    QList<Rect> rising;
    for (int i = 0; i <= 10; ++i)
        rising.append({Right, 10.0, 200.0 + 10 * i, 60.0, 206.0 + 10 * i});
    QTest::newRow("bands 6 thick, moving down by 10") << std::vector<int>{10, 200, 60, 7, 100} << rising;
    QTest::newRow("fourth argument ignored") << std::vector<int>{10, 200, 60, 123456, 100} << rising;

    QList<Rect> fractional;
    for (int i = 0; i <= 10; ++i)
        fractional.append({Right, 0.0, 50.0 - 2 * i, 25.0, 52.5 - 2 * i});
    QTest::newRow("fractional thickness, moving up") << std::vector<int>{0, 50, 25, -9, 70} << fractional;
}

void TestSweeps::slantRightBands()
{
    QFETCH(std::vector<int>, args);
    QFETCH(QList<Rect>, bands);

    QCOMPARE(bands.size(), 11);
    const Strides state = strides(2, 1);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) { e.SlantRight(args); });
    QCOMPARE(probes, referenceWalk(bands, 2, 1));
}

void TestSweeps::wedgeSweep_data()
{
    QTest::addColumn<std::vector<int>>("args");
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("middleProbes");

    // a1 right, a2 top apex, a3 last full row, a4 bottom apex, a5 left,
    // a6 first full row. Widths and heights are multiples of 50, so every
    // triangle point is a whole twip.
    QTest::newRow("regular wedge, stride 10") << std::vector<int>{200, 0, 150, 250, 100, 50} << 10 << 11 * 11;
    QTest::newRow("regular wedge, stride 1") << std::vector<int>{200, 0, 150, 250, 100, 50} << 1 << 101 * 101;
    QTest::newRow("left edge right of the right edge") << std::vector<int>{100, 0, 150, 250, 200, 50} << 1 << 0;
}

void TestSweeps::wedgeSweep()
{
    QFETCH(std::vector<int>, args);
    QFETCH(int, stride);
    QFETCH(int, middleProbes);

    const Strides state = strides(stride, stride);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) { e.WedgeSweep(args); });

    const Probes upper = upperTriangle(args);
    const Probes lower = lowerTriangle(args);
    QCOMPARE(upper.size(), 1326);
    QCOMPARE(lower.size(), 1326);
    QCOMPARE(probes.size(), 1326 + middleProbes + 1326);
    // Apex at (a1, a2), full width reached at a6, lower triangle from a3
    // down to the point (a5, a4).
    QCOMPARE(upper.first(), (Probe{static_cast<double>(args[0]), static_cast<double>(args[1])}));
    QCOMPARE(upper.last(), (Probe{static_cast<double>(args[4]), static_cast<double>(args[5])}));
    QCOMPARE(lower.first(), (Probe{static_cast<double>(args[0]), static_cast<double>(args[2])}));
    QCOMPARE(lower.last(), (Probe{static_cast<double>(args[4]), static_cast<double>(args[3])}));

    const Rect middle{Down, static_cast<double>(args[4]), static_cast<double>(args[5]), static_cast<double>(args[0]), static_cast<double>(args[2])};
    QCOMPARE(probes.mid(0, 1326), upper);
    QCOMPARE(probes.mid(1326, middleProbes), referenceWalk(middle, stride, stride));
    QCOMPARE(probes.mid(1326 + middleProbes), lower);
}

void TestSweeps::compositeRouting_data()
{
    QTest::addColumn<SweepPrimitive>("primitive");
    QTest::addColumn<std::vector<int>>("args");
    QTest::addColumn<int>("steps");

    QTest::newRow("HookFrameSweep") << SweepPrimitive::HookFrameSweep << HookFrameArgs << 7;
    QTest::newRow("FrameSweep") << SweepPrimitive::FrameSweep << FrameArgs << 5;
    QTest::newRow("BarredFrameSweep") << SweepPrimitive::BarredFrameSweep << BarredFrameArgs << 9;
    QTest::newRow("CrossSweep") << SweepPrimitive::CrossSweep << CrossArgs << 4;
    QTest::newRow("BoxSweep") << SweepPrimitive::BoxSweep << BoxArgs << 5;
    QTest::newRow("CombSweep") << SweepPrimitive::CombSweep << CombArgs << 11;
}

void TestSweeps::compositeRouting()
{
    QFETCH(SweepPrimitive, primitive);
    QFETCH(std::vector<int>, args);
    QFETCH(int, steps);

    // The table must be able to tell one argument from another.
    QCOMPARE(static_cast<int>(args.size()), argumentCount(primitive));
    for (std::size_t i = 0; i < args.size(); ++i)
        for (std::size_t j = i + 1; j < args.size(); ++j)
            QVERIFY2(args[i] != args[j], qPrintable(QStringLiteral("a%1 == a%2").arg(i + 1).arg(j + 1)));
    const QList<Rect> rects = compositeRects(primitive, args);
    QCOMPARE(rects.size(), steps);
    for (const Rect &r : rects)
        QVERIFY(r.x1 < r.x2 && r.y1 < r.y2);

    const Strides state = strides(1, 1);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) { e.run(StrokeSweep{primitive, args}); });
    QCOMPARE(probes, referenceWalk(rects, 1, 1));
}

void TestSweeps::runDispatches_data()
{
    QTest::addColumn<StrokeSweep>("step");
    QTest::addColumn<Call>("direct");

    const std::vector<int> rect{0, 0, 10, 10};
    QTest::newRow("SweepRight") << StrokeSweep{SweepPrimitive::SweepRight, rect}
                                << Call([](SweepEngine &e) { e.SweepRight(0, 0, 10, 10); });
    QTest::newRow("SweepDown") << StrokeSweep{SweepPrimitive::SweepDown, rect}
                               << Call([](SweepEngine &e) { e.SweepDown(0, 0, 10, 10); });
    QTest::newRow("SweepLeft") << StrokeSweep{SweepPrimitive::SweepLeft, rect}
                               << Call([](SweepEngine &e) { e.SweepLeft(0, 0, 10, 10); });
    QTest::newRow("SweepUp") << StrokeSweep{SweepPrimitive::SweepUp, rect}
                             << Call([](SweepEngine &e) { e.SweepUp(0, 0, 10, 10); });

    const auto composite = [](const char *name, SweepPrimitive primitive, const std::vector<int> &args,
                              void (SweepEngine::*method)(std::span<const int>)) {
        QTest::newRow(name) << StrokeSweep{primitive, args}
                            << Call([args, method](SweepEngine &e) { (e.*method)(args); });
    };
    composite("SlantDown", SweepPrimitive::SlantDown, {100, 100, 300, 200, 200}, &SweepEngine::SlantDown);
    composite("SlantRight", SweepPrimitive::SlantRight, {10, 200, 60, 7, 100}, &SweepEngine::SlantRight);
    composite("WedgeSweep", SweepPrimitive::WedgeSweep, {200, 0, 150, 250, 100, 50}, &SweepEngine::WedgeSweep);
    composite("HookFrameSweep", SweepPrimitive::HookFrameSweep, HookFrameArgs, &SweepEngine::HookFrameSweep);
    composite("FrameSweep", SweepPrimitive::FrameSweep, FrameArgs, &SweepEngine::FrameSweep);
    composite("BarredFrameSweep", SweepPrimitive::BarredFrameSweep, BarredFrameArgs, &SweepEngine::BarredFrameSweep);
    composite("CrossSweep", SweepPrimitive::CrossSweep, CrossArgs, &SweepEngine::CrossSweep);
    composite("BoxSweep", SweepPrimitive::BoxSweep, BoxArgs, &SweepEngine::BoxSweep);
    composite("CombSweep", SweepPrimitive::CombSweep, CombArgs, &SweepEngine::CombSweep);
}

void TestSweeps::runDispatches()
{
    QFETCH(StrokeSweep, step);
    QFETCH(Call, direct);

    const Strides state = strides(3, 2);
    const Probes viaRun = recordProbes(state, [&](SweepEngine &e) { e.run(step); });
    const Probes expected = recordProbes(state, direct);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(viaRun, expected);
}

void TestSweeps::runPlaysStepsInOrder()
{
    const std::vector<StrokeSweep> script{
        {SweepPrimitive::SweepUp, {0, 0, 10, 10}},
        {SweepPrimitive::SweepRight, {5, 5, 20, 9}},
        {SweepPrimitive::CrossSweep, CrossArgs},
    };
    const Strides state = strides(3, 2);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) { e.run(script); });
    const Probes expected = referenceWalk(QList<Rect>{{Up, 0, 0, 10, 10}, {Right, 5, 5, 20, 9}}, 3, 2)
        + referenceWalk(compositeRects(SweepPrimitive::CrossSweep, CrossArgs), 3, 2);
    QCOMPARE(probes, expected);
}

void TestSweeps::malformedArgumentsWalkNothing_data()
{
    QTest::addColumn<StrokeSweep>("step");
    QTest::addColumn<bool>("viaRun");

    QTest::newRow("run: rectangle with three") << StrokeSweep{SweepPrimitive::SweepRight, {0, 0, 10}} << true;
    QTest::newRow("run: rectangle with five") << StrokeSweep{SweepPrimitive::SweepDown, {0, 0, 10, 10, 10}} << true;
    QTest::newRow("run: wedge with none") << StrokeSweep{SweepPrimitive::WedgeSweep, {}} << true;
    std::vector<int> frame13 = FrameArgs;
    frame13.pop_back();
    QTest::newRow("run: frame one short") << StrokeSweep{SweepPrimitive::FrameSweep, frame13} << true;
    std::vector<int> comb33 = CombArgs;
    comb33.push_back(1);
    QTest::newRow("run: comb one over") << StrokeSweep{SweepPrimitive::CombSweep, comb33} << true;
    QTest::newRow("direct: slant with three") << StrokeSweep{SweepPrimitive::SlantDown, {0, 0, 100}} << false;
    QTest::newRow("direct: comb one short")
        << StrokeSweep{SweepPrimitive::CombSweep, std::vector<int>(CombArgs.begin(), CombArgs.end() - 1)} << false;
}

void TestSweeps::malformedArgumentsWalkNothing()
{
    QFETCH(StrokeSweep, step);
    QFETCH(bool, viaRun);

    const Strides state = strides(1, 1);
    const Probes probes = recordProbes(state, [&](SweepEngine &e) {
        if (viaRun) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipped")));
            e.run(step);
        } else if (step.Primitive == SweepPrimitive::SlantDown) {
            e.SlantDown(step.Arguments);
        } else {
            e.CombSweep(step.Arguments);
        }
    });
    QCOMPARE(probes, Probes{});
}

QTEST_GUILESS_MAIN(TestSweeps)
#include "test_sweeps.moc"
