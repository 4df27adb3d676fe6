#include "Sweeps.h"

#include "Palette.h"
#include "PixelSurface.h"
#include "StrokePixelMap.h"

#include <QtGlobal>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tulvane {

namespace {

// The values of "v runs from s to e by t": v = s + k·t for k = 0 … count − 1,
// every one of them on the near side of e (v <= e for a positive t, v >= e
// for a negative one). Each value is computed afresh from k instead of being
// added up, so a fractional s keeps its fraction and no rounding error piles
// up over a long run. The count is settled with exactly the expression that
// produces the values, so the end is visited precisely when s + k·t lands on
// it: always the case for whole numbers when e − s is a multiple of t; for
// real bounds the comparison is the one of double arithmetic.
struct Run {
    double start;
    double step;
    qint64 count;
    double end;

    double at(qint64 k) const { return start + static_cast<double>(k) * step; }
};

Run runFromTo(double s, double e, double t)
{
    Run run{s, t, 0, e};
    if (!(t != 0.0))
        return run;
    const auto beyond = [e, t](double v) { return t > 0 ? v > e : v < e; };
    if (beyond(s))
        return run;
    // An estimate from the quotient, then nudged until s + n·t is the last
    // value on the near side of e. A quotient that is not a finite number of
    // passes (NaN or absurdly large bounds) walks nothing.
    const double passes = std::floor((e - s) / t);
    if (!(passes >= 0.0 && passes < 1e15))
        return run;
    auto n = static_cast<qint64>(passes);
    while (n > 0 && beyond(run.at(n)))
        --n;
    while (!beyond(run.at(n + 1)))
        ++n;
    run.count = n + 1;
    return run;
}

// The strides are positive by contract; a stride below one would walk
// forever, so it is taken as one.
int positiveStride(qint16 stride)
{
    return stride > 0 ? stride : 1;
}

// Whether a span holds the arguments a primitive reads, so that a short list
// never leads to a read past its end.
bool holds(std::span<const int> a, SweepPrimitive primitive)
{
    return a.size() >= static_cast<std::size_t>(argumentCount(primitive));
}

constexpr QRgb SweptInkWord = 0xFF000000u | static_cast<QRgb>(SweptInk);

// Whether the ink pixel at a device point may be recoloured by a piece
// limited to `strokes`: it must belong to one of them.
bool belongsTo(const StrokePixelMap &map, StrokeSet strokes, QPoint device)
{
    return strokes.contains(map.strokeAt(device) + 1);
}

// The device pixel of the map's raster that holds (x, y), or a point off any
// raster when it lies far outside.
QPoint mapPixel(const StrokePixelMap &map, double x, double y)
{
    constexpr double Far = 1 << 24;
    const double ix = std::clamp(rasterIndex(x, map.deviceScale()), -Far, Far);
    const double iy = std::clamp(rasterIndex(y, map.deviceScale()), -Far, Far);
    return QPoint(static_cast<int>(ix), static_cast<int>(iy));
}

// Qt's drawing code (filling and painting images) uses 256-bit vector
// instructions and can leave the upper halves of the vector registers in use.
// Until they are cleared, the plain SSE2 floating-point arithmetic that maps a
// probe to its pixel runs several times slower on some processors, so the walk
// clears them before each column: the event loop may have run between two.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void zeroUpperVectorHalves()
{
    _mm256_zeroupper();
}

void leaveWideVectorState()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        zeroUpperVectorHalves();
}
#else
void leaveWideVectorState() {}
#endif

// The device pixels, along one axis, that probe k of a run stands for: its
// own pixel and, where the stride is wider than a device pixel, those it
// passes before the next probe's pixel, but none beyond the pixel of the
// run's end. Lowest and highest index, own pixel included; the pixels as
// rasterIndex() numbers them.
struct Cover {
    double low;
    double high;
    double own;
};

Cover coverOf(const Run &run, qint64 k, double deviceScale)
{
    const double own = rasterIndex(run.at(k), deviceScale);
    if (!(deviceScale > 0))
        return {own, own, own};
    const double next = rasterIndex(run.at(k + 1), deviceScale);
    const double end = rasterIndex(run.end, deviceScale);
    if (run.step > 0)
        return {own, std::max(own, std::min(next - 1, end)), own};
    return {std::min(own, std::max(next + 1, end)), own, own};
}

// A cover cut to the raster's indices 0 … size − 1: first > last when
// nothing of it lies on the raster.
struct IndexRange {
    int first;
    int last;
};

IndexRange rasterRange(const Cover &cover, int size)
{
    const double first = std::max(cover.low, 0.0);
    const double last = std::min(cover.high, static_cast<double>(size) - 1);
    if (!(first <= last))
        return {1, 0};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// The walk of a rectangle sweep straight on the surface's raster. The probes
// are those of the plain walk, in its order, each standing for the device
// pixels of its cover on both axes (see coverOf), as in the plain walk; what
// is saved is the work around them: the covers are worked out once per
// column (or row), the pixels are addressed in memory, and the observer hears
// of a column's probes at its end. The raster is fetched again for each
// column, because the observer may run the event loop, and the surface learns
// which pixels a column changed before that.
// OuterIsX: the outer loop runs along x (columns), else along y (rows).
// A limit (null: none) lets only the ink of its strokes change, as in probe().
template <bool OuterIsX>
void walkRaster(PixelSurface &surface, ProbeObserver *observer, const StrokePixelMap *map,
                const StrokeSet *limit, const Run &outer, const Run &inner)
{
    if (inner.count == 0) {
        // Nothing is probed; the outer loop only steps through its values.
        return;
    }
    std::vector<IndexRange> innerRanges;
    int innerRangesSize = -1;
    for (qint64 i = 0; i < outer.count; ++i) {
        leaveWideVectorState();
        const PixelRaster raster = surface.raster();
        const int outerSize = OuterIsX ? raster.width : raster.height;
        const int innerSize = OuterIsX ? raster.height : raster.width;
        if (innerRangesSize != innerSize) {
            innerRanges.clear();
            innerRanges.reserve(static_cast<std::size_t>(inner.count));
            for (qint64 j = 0; j < inner.count; ++j)
                innerRanges.push_back(rasterRange(coverOf(inner, j, raster.deviceScale), innerSize));
            innerRangesSize = innerSize;
        }
        const IndexRange columns = rasterRange(coverOf(outer, i, raster.deviceScale), outerSize);
        QRect written;
        for (int fixed = columns.first; fixed <= columns.last; ++fixed) {
            // The pixel of inner index k is line[k * step].
            QRgb *const line = OuterIsX ? raster.bits + fixed : raster.bits + fixed * raster.rowStride;
            const qsizetype step = OuterIsX ? raster.rowStride : 1;
            int first = innerSize;
            int last = -1;
            for (const IndexRange &range : innerRanges) {
                for (int k = range.first; k <= range.last; ++k) {
                    QRgb &word = line[k * step];
                    if ((word & 0x00FFFFFFu) == static_cast<QRgb>(StrokeInk)
                        && (!limit || belongsTo(*map, *limit, OuterIsX ? QPoint(fixed, k) : QPoint(k, fixed)))) {
                        word = SweptInkWord;
                        first = std::min(first, k);
                        last = std::max(last, k);
                    }
                }
            }
            if (last >= 0) {
                written |= OuterIsX ? QRect(fixed, first, 1, last - first + 1)
                                    : QRect(first, fixed, last - first + 1, 1);
            }
        }
        if (!written.isEmpty())
            surface.rasterWritten(written);
        if (observer)
            observer->probed(inner.count);
    }
}

} // namespace

SweepEngine::SweepEngine(PixelSurface &surface, Strides strides)
    : m_surface(surface)
    , m_strides(strides)
{
}

void SweepEngine::probe(double x, double y)
{
    recolour(x, y);
    if (m_observer)
        m_observer->probed(1);
}

void SweepEngine::recolour(double x, double y)
{
    const StrokeSet *limit = pieceLimit();
    if (m_surface.pixel(x, y) == StrokeInk
        && (!limit || belongsTo(*m_strokeMap, *limit, mapPixel(*m_strokeMap, x, y))))
        m_surface.setPixel(x, y, SweptInk);
}

// The common walk of the four rectangle sweeps: the outer loop advances in
// the sweep direction by the sweep stride, the inner one scans across it by
// the scan stride. Both strides are read here, once, before the first probe.
// A backward walk passes its bounds as from = x2 / y2 and to = x1 / y1.
void SweepEngine::walkRectangle(double outerFrom, double outerTo, double innerFrom, double innerTo,
                                bool outerIsX, int direction)
{
    if (m_rectanglesInStep++ > 0)
        startPiece(m_rectanglesInStep - 1);
    const int sweepStride = positiveStride(m_strides.sweep);
    const int scanStride = positiveStride(m_strides.scan);
    const Run outer = runFromTo(outerFrom, outerTo, direction * sweepStride);
    const Run inner = runFromTo(innerFrom, innerTo, direction * scanStride);
    if (m_surface.raster().bits) {
        const StrokeSet *limit = pieceLimit();
        if (outerIsX)
            walkRaster<true>(m_surface, m_observer, m_strokeMap, limit, outer, inner);
        else
            walkRaster<false>(m_surface, m_observer, m_strokeMap, limit, outer, inner);
        return;
    }
    const double scale = m_surface.deviceScale();
    for (qint64 i = 0; i < outer.count; ++i) {
        const double o = outer.at(i);
        const Cover columns = coverOf(outer, i, scale);
        for (qint64 j = 0; j < inner.count; ++j) {
            const double v = inner.at(j);
            recolour(outerIsX ? o : v, outerIsX ? v : o);
            // The device pixels the probe stands for besides its own, each
            // read and written at its centre, before the observer hears of it.
            const Cover rows = coverOf(inner, j, scale);
            if (columns.low != columns.high || rows.low != rows.high) {
                for (double c = columns.low; c <= columns.high; ++c) {
                    for (double r = rows.low; r <= rows.high; ++r) {
                        if (c == columns.own && r == rows.own)
                            continue;
                        const double centreO = (c + 0.5) / scale;
                        const double centreV = (r + 0.5) / scale;
                        recolour(outerIsX ? centreO : centreV, outerIsX ? centreV : centreO);
                    }
                }
            }
            if (m_observer)
                m_observer->probed(1);
        }
    }
}

void SweepEngine::SweepRight(double x1, double y1, double x2, double y2)
{
    walkRectangle(x1, x2, y1, y2, true, +1);
}

void SweepEngine::SweepDown(double x1, double y1, double x2, double y2)
{
    walkRectangle(y1, y2, x1, x2, false, +1);
}

void SweepEngine::SweepLeft(double x1, double y1, double x2, double y2)
{
    walkRectangle(x2, x1, y2, y1, true, -1);
}

void SweepEngine::SweepUp(double x1, double y1, double x2, double y2)
{
    walkRectangle(y2, y1, x2, x1, false, -1);
}

// a1 left edge, a2 top, a3 right edge at the top, a4 bottom, a5 right edge at
// the bottom. Eleven bands of a tenth of the height each, so the last one
// hangs below a4; band i + 1 starts on the very row where band i ends.
void SweepEngine::SlantDown(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::SlantDown))
        return;
    const double top = a[1];
    const double h = (static_cast<double>(a[3]) - a[1]) / 10.0;
    const double w = (static_cast<double>(a[2]) - a[4]) / 10.0;
    for (int i = 0; i <= 10; ++i)
        SweepDown(a[0], top + i * h, a[2] - i * w, top + (i + 1) * h);
}

// a1 left, a2 top of the first band, a3 right, a5 the row that sets the shift
// of one band against the previous one: (a5 − a2) / 10. Each band is a3 / 10
// thick, as the program has always drawn it, so the bands tile the stroke
// only for suitable arguments. a4 is accepted and never read.
void SweepEngine::SlantRight(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::SlantRight))
        return;
    const double top = a[1];
    const double h = (static_cast<double>(a[4]) - a[1]) / 10.0;
    const double thickness = a[2] / 10.0;
    for (int i = 0; i <= 10; ++i) {
        const double bandTop = top - i * h;
        SweepRight(a[0], bandTop, a[2], bandTop + thickness);
    }
}

// a1 right edge, a5 left edge, a2 top apex, a6 first full-width row, a3 last
// full-width row, a4 bottom apex. The two triangles ignore the strides: each
// is probed on a fixed grid of 51 rows, 1 326 probes in all.
void SweepEngine::WedgeSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::WedgeSweep))
        return;
    const double right = a[0];
    const double left = a[4];
    const double width = right - left;
    const double apex = a[1];
    const double fullFrom = a[5];
    const double fullTo = a[2];
    const double foot = a[3];

    // Upper triangle: row i holds i + 1 points from the right edge leftwards.
    for (int i = 0; i <= 50; ++i) {
        const double y = apex + i * (fullFrom - apex) / 50.0;
        for (int d = 0; d <= i; ++d)
            probe(right - d * width / 50.0, y);
    }

    SweepDown(left, fullFrom, right, fullTo);

    // Lower triangle: row i holds 51 − i points, walked from the right
    // towards the left edge, narrowing to the point (a5, a4).
    for (int i = 0; i <= 50; ++i) {
        const double y = fullTo + i * (foot - fullTo) / 50.0;
        for (int d = 50 - i; d >= 0; --d)
            probe(left + d * width / 50.0, y);
    }
}

// Left side in two pieces, top bar in two halves split at a15, right side in
// two pieces, closing upward hook.
void SweepEngine::HookFrameSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::HookFrameSweep))
        return;
    SweepDown(a[0], a[1], a[2], a[3]);
    SweepDown(a[4], a[3], a[5], a[6]);
    SweepRight(a[2], a[8], a[14], a[3]);
    SweepRight(a[14], a[8], a[7], a[3]);
    SweepDown(a[7], a[8], a[9], a[11]);
    SweepDown(a[12], a[11], a[10], a[13]);
    SweepUp(a[14], a[15], a[12], a[13]);
}

// Left side in two pieces, top bar, right side, closing upward sweep at the
// foot of the right side.
void SweepEngine::FrameSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::FrameSweep))
        return;
    SweepDown(a[0], a[1], a[2], a[3]);
    SweepDown(a[4], a[3], a[5], a[6]);
    SweepRight(a[2], a[8], a[7], a[3]);
    SweepDown(a[10], a[8], a[9], a[11]);
    SweepUp(a[12], a[13], a[10], a[11]);
}

// Left side in four pieces, top bar, right side, upward hook, two inner bars.
void SweepEngine::BarredFrameSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::BarredFrameSweep))
        return;
    SweepDown(a[0], a[1], a[2], a[3]);
    SweepDown(a[4], a[3], a[2], a[6]);
    SweepDown(a[14], a[6], a[5], a[16]);
    SweepDown(a[17], a[16], a[15], a[18]);
    SweepRight(a[2], a[8], a[7], a[3]);
    SweepDown(a[10], a[8], a[9], a[11]);
    SweepUp(a[12], a[13], a[10], a[11]);
    SweepRight(a[19], a[20], a[21], a[22]);
    SweepRight(a[5], a[23], a[24], a[25]);
}

// A bar in three pieces, each given as start x, bottom, end x, top (the next
// piece starts at the previous end x), then one vertical stroke.
void SweepEngine::CrossSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::CrossSweep))
        return;
    SweepRight(a[0], a[3], a[2], a[1]);
    SweepRight(a[2], a[6], a[5], a[4]);
    SweepRight(a[5], a[9], a[8], a[7]);
    SweepDown(a[10], a[11], a[12], a[13]);
}

// Left side in two pieces, top bar, right side, bottom bar.
void SweepEngine::BoxSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::BoxSweep))
        return;
    SweepDown(a[0], a[1], a[2], a[3]);
    SweepDown(a[4], a[3], a[5], a[6]);
    SweepRight(a[2], a[8], a[7], a[3]);
    SweepDown(a[10], a[8], a[9], a[11]);
    SweepRight(a[12], a[11], a[13], a[6]);
}

// A bar in four pieces (boundaries a1, a4, a6, a10, a13; tops a5, a7, a11,
// a12; bottoms a2, a3, a8, a9), then three legs in three, two and two
// pieces. The second piece of the first leg starts 20 twips left of a6.
void SweepEngine::CombSweep(std::span<const int> a)
{
    if (!holds(a, SweepPrimitive::CombSweep))
        return;
    SweepRight(a[0], a[4], a[3], a[1]);
    SweepRight(a[3], a[6], a[5], a[2]);
    SweepRight(a[5], a[10], a[9], a[7]);
    SweepRight(a[9], a[11], a[12], a[8]);
    SweepDown(a[13], a[14], a[15], a[16]);
    SweepDown(a[5] - 20.0, a[16], a[17], a[18]);
    SweepDown(a[21], a[18], a[19], a[20]);
    SweepDown(a[24], a[7], a[5], a[23]);
    SweepDown(a[25], a[23], a[22], a[26]);
    SweepDown(a[9], a[16], a[29], a[28]);
    SweepDown(a[27], a[28], a[30], a[31]);
}

void SweepEngine::startPiece(std::size_t piece)
{
    m_pieceStrokes = m_stepStrokes.empty() ? StrokeSet{}
                                           : m_stepStrokes[std::min(piece, m_stepStrokes.size() - 1)];
    if (m_observer)
        m_observer->pieceStarting(m_pieceStrokes);
}

const StrokeSet *SweepEngine::pieceLimit() const
{
    return m_strokeMap && !m_stepStrokes.empty() ? &m_pieceStrokes : nullptr;
}

void SweepEngine::run(const StrokeSweep &step)
{
    // The step's first rectangle sweep continues piece 0; each later one
    // starts the next piece. Outside run() no limit applies.
    m_stepStrokes = step.Strokes;
    m_rectanglesInStep = 0;
    startPiece(0);
    runStep(step);
    m_stepStrokes = {};
    m_pieceStrokes = StrokeSet{};
}

void SweepEngine::runStep(const StrokeSweep &step)
{
    const std::span<const int> a(step.Arguments);
    if (a.size() != static_cast<std::size_t>(argumentCount(step.Primitive))) {
        // A malformed step is a fault in the script data; it is skipped
        // rather than read past its arguments.
        qWarning("SweepEngine: step of primitive %d has %d arguments, expected %d; skipped",
                 static_cast<int>(step.Primitive), static_cast<int>(a.size()),
                 argumentCount(step.Primitive));
        return;
    }
    switch (step.Primitive) {
    case SweepPrimitive::SweepRight:
        SweepRight(a[0], a[1], a[2], a[3]);
        return;
    case SweepPrimitive::SweepDown:
        SweepDown(a[0], a[1], a[2], a[3]);
        return;
    case SweepPrimitive::SweepLeft:
        SweepLeft(a[0], a[1], a[2], a[3]);
        return;
    case SweepPrimitive::SweepUp:
        SweepUp(a[0], a[1], a[2], a[3]);
        return;
    case SweepPrimitive::SlantDown:
        SlantDown(a);
        return;
    case SweepPrimitive::SlantRight:
        SlantRight(a);
        return;
    case SweepPrimitive::WedgeSweep:
        WedgeSweep(a);
        return;
    case SweepPrimitive::HookFrameSweep:
        HookFrameSweep(a);
        return;
    case SweepPrimitive::FrameSweep:
        FrameSweep(a);
        return;
    case SweepPrimitive::BarredFrameSweep:
        BarredFrameSweep(a);
        return;
    case SweepPrimitive::CrossSweep:
        CrossSweep(a);
        return;
    case SweepPrimitive::BoxSweep:
        BoxSweep(a);
        return;
    case SweepPrimitive::CombSweep:
        CombSweep(a);
        return;
    }
}

void SweepEngine::run(std::span<const StrokeSweep> steps)
{
    for (const StrokeSweep &step : steps)
        run(step);
}

} // namespace tulvane
