#include "StrokePen.h"

#include "Palette.h"
#include "PixelSurface.h"
#include "SpeedOptions.h"
#include "StrokePixelMap.h"

#include <algorithm>
#include <cmath>

namespace tulvane {

namespace {

// The strides of "中速", whose pace is the base pace.
constexpr double BaseStrideProduct = static_cast<double>(DefaultSpeed.strides.sweep) * DefaultSpeed.strides.scan;

} // namespace

PenPace PenPace::forStrides(qint16 sweepStride, qint16 scanStride)
{
    const double product = std::max<double>(1, sweepStride) * std::max<double>(1, scanStride);
    const double factor = product / BaseStrideProduct;
    PenPace pace;
    pace.twipsPerSecond = BaseTwipsPerSecond * factor;
    pace.gap = std::chrono::nanoseconds(
        std::llround(static_cast<double>(std::chrono::nanoseconds(BaseGap).count()) / factor));
    return pace;
}

StrokePen::StrokePen(const StrokePixelMap &map, PixelSurface &canvas, PenPace pace)
    : m_map(map)
    , m_canvas(canvas)
    , m_pace(pace)
{
    Duration start{0};
    for (int i = 0; i < m_map.strokeCount(); ++i) {
        const double seconds = m_map.medianLength(i) / m_pace.twipsPerSecond;
        const Duration length(std::llround(seconds * 1e9));
        m_timings.push_back({start, start + length});
        start += length + m_pace.gap;
    }
    m_finished = m_timings.empty();
}

StrokePen::Duration StrokePen::strokeStart(int stroke) const
{
    if (stroke < 0 || stroke >= static_cast<int>(m_timings.size()))
        return duration();
    return m_timings[static_cast<std::size_t>(stroke)].start;
}

StrokePen::Duration StrokePen::strokeEnd(int stroke) const
{
    if (stroke < 0 || stroke >= static_cast<int>(m_timings.size()))
        return duration();
    return m_timings[static_cast<std::size_t>(stroke)].end;
}

StrokePen::Duration StrokePen::duration() const
{
    return m_timings.empty() ? Duration{0} : m_timings.back().end;
}

QRect StrokePen::advanceTo(Duration t)
{
    QRect changed;
    if (t <= m_time || m_finished)
        return changed;
    m_time = t;
    while (m_stroke < static_cast<int>(m_timings.size())) {
        const Timing &timing = m_timings[static_cast<std::size_t>(m_stroke)];
        if (t < timing.start)
            break;
        // How far along its median the pen has come; at the stroke's end it
        // has reached every pixel, whatever the rounding of the times.
        double reach = m_map.medianLength(m_stroke);
        if (t < timing.end)
            reach = std::chrono::duration<double>(t - timing.start).count() * m_pace.twipsPerSecond;
        const auto pixels = m_map.pixels(m_stroke);
        while (m_next < pixels.size() && (t >= timing.end || pixels[m_next].along <= reach)) {
            const QPoint device = pixels[m_next].device;
            const QPointF centre = m_map.twipsCentre(device);
            if (m_canvas.pixel(centre.x(), centre.y()) == StrokeInk) {
                m_canvas.setPixel(centre.x(), centre.y(), SweptInk);
                changed |= QRect(device, QSize(1, 1));
            }
            ++m_next;
        }
        if (t < timing.end)
            break;
        ++m_stroke;
        m_next = 0;
    }
    m_finished = m_stroke >= static_cast<int>(m_timings.size());
    return changed;
}

} // namespace tulvane
