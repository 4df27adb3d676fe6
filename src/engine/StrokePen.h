#pragma once

#include <QRect>
#include <QtGlobal>

#include <chrono>
#include <vector>

namespace tulvane {

class PixelSurface;
class StrokePixelMap;

// How fast the pen writes: its speed along a stroke's median and the pause
// between two strokes.
//
// The speeds follow the sweeps. A sweep's time is proportional to
// 1 / (SweepStride × ScanStride), so the pen's pace is scaled by
// (SweepStride × ScanStride) / (5 × 3): "中速" (5 and 3) is the base pace,
// "慢速" (3, 2) takes 2.5 times as long, "快速" (8, 6) 3.2 times less and
// "最快" (13, 7) about 6 times less; the strides 6 and 4 in force after
// start-up write 1.6 times faster than "中速".
struct PenPace {
    // At "中速" an average stroke takes half a second. The medians of the 440
    // lesson characters' 3,011 strokes (6.8 a character) are 450 data units
    // long on average, 1,760 twips on the canvas at 200 points; half a second
    // for that makes 3,520 twips a second. bench/bench_pen prints these
    // figures and the time of a whole character at each speed.
    static constexpr double BaseTwipsPerSecond = 3520;
    // The pause after each stroke at "中速", which shows where a stroke ends.
    static constexpr std::chrono::milliseconds BaseGap{150};

    double twipsPerSecond = BaseTwipsPerSecond;
    std::chrono::nanoseconds gap = BaseGap;

    // The pace for the strides in force; a stride below 1 counts as 1.
    static PenPace forStrides(qint16 sweepStride, qint16 scanStride);
};

// Writes a character stroke by stroke along the stroke data: each stroke
// grows from the start of its median to its end, and a pixel of the stroke
// turns from StrokeInk to SweptInk when the pen passes the point of the
// median nearest to it. Only the stroke being written changes colour; strokes
// follow one another in writing order with a gap between them. When the last
// stroke has ended, every ink pixel of the map is SweptInk.
//
// The pen is driven by animation time and never waits: advanceTo(t) brings
// the canvas to where the animation stands at t, so the window can call it
// once per display frame and an export can render any frame it likes. Time
// only moves forwards; an earlier t changes nothing. Like a sweep probe, the
// pen recolours a pixel only while it is exactly StrokeInk.
class StrokePen {
public:
    using Duration = std::chrono::nanoseconds;

    // The map and the surface must outlive the pen; the surface is the canvas
    // the map was built from.
    StrokePen(const StrokePixelMap &map, PixelSurface &canvas, PenPace pace);

    // Brings the strokes to animation time t (from the start of the first
    // stroke). Returns the device pixels it recoloured, as their bounding
    // rectangle (empty when none changed).
    QRect advanceTo(Duration t);

    // When stroke i starts and ends; the whole writing lasts until the end of
    // the last stroke.
    Duration strokeStart(int stroke) const;
    Duration strokeEnd(int stroke) const;
    Duration duration() const;
    bool finished() const { return m_finished; }

private:
    struct Timing {
        Duration start{};
        Duration end{};
    };

    const StrokePixelMap &m_map;
    PixelSurface &m_canvas;
    PenPace m_pace;
    std::vector<Timing> m_timings;
    int m_stroke = 0;            // the stroke being written
    std::size_t m_next = 0;      // its next pixel to recolour
    Duration m_time{-1};
    bool m_finished = false;
};

} // namespace tulvane
