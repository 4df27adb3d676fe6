#include "CharacterAnimation.h"

#include "CharacterScript.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"
#include "Sweeps.h"
#include "WindowPanels.h"

#include <algorithm>

namespace tulvane {

namespace {

// Hands a frame to the sink each time the probes' animation time, at the
// pacer's cost per probe, passes the end of a frame, as the pacer lets the
// window draw one.
class ProbeClock : public ProbeObserver {
public:
    ProbeClock(Panel &canvas, const CharacterAnimation::Sink &sink) : m_canvas(canvas), m_sink(sink) {}

    // Probes may come a column at a time; a batch that spans frames makes
    // each of them, so the frames keep the pace.
    void probed(qint64 count) override
    {
        m_time += count * Pacer::DefaultProbeCost;
        while (m_time >= m_frameEnd) {
            m_frameEnd += CharacterAnimation::FrameTime;
            frame();
        }
    }
    // The time left over at the end makes one more, shorter frame.
    void finish()
    {
        if (m_time > m_frameEnd - CharacterAnimation::FrameTime)
            frame();
    }
    bool stopped() const { return m_stopped; }

private:
    void frame()
    {
        if (!m_stopped)
            m_stopped = !m_sink(m_canvas.image(), CharacterAnimation::FrameDelay, m_canvas.takeChangedRect());
    }

    Panel &m_canvas;
    const CharacterAnimation::Sink &m_sink;
    std::chrono::nanoseconds m_time{0};
    std::chrono::nanoseconds m_frameEnd = CharacterAnimation::FrameTime;
    bool m_stopped = false;
};

} // namespace

bool CharacterAnimation::play(const CharacterScript &script, const AnimationSettings &settings, const Sink &sink)
{
    const bool byPen = script.Sweeps.empty() && script.Strokes;
    if (settings.size < SmallestSize || settings.size > LargestSize || (script.Sweeps.empty() && !byPen))
        return false;

    // The window's canvas, scaled to the wanted size, and the side panels the
    // presentation also fills. Nothing of those reaches the frames, so they
    // are drawn no larger than the window draws them at 100 %.
    const qreal ratio = settings.size / (CanvasShape.twips.width() / TwipsPerPixel);
    WindowPanels<> panels(ratio, std::min<qreal>(ratio, 1));
    Panel &canvas = panels.canvas;
    Stage &stage = panels.stage;
    canvas.setBackgroundColour(PaperWhite);

    canvas.setFontPointSize(script.GlyphFontSize);
    PresentBeforeStrokes(stage, script);
    if (!sink(canvas.image(), FirstDelay, canvas.takeChangedRect()))
        return false;

    if (byPen) {
        const StrokePixelMap map(*script.Strokes, glyphPlacement(script), canvas.image());
        StrokePen pen(map, canvas, PenPace::forStrides(settings.sweepStride, settings.scanStride));
        for (StrokePen::Duration t = FrameTime; !pen.finished(); t += FrameTime) {
            pen.advanceTo(t);
            if (!sink(canvas.image(), FrameDelay, canvas.takeChangedRect()))
                return false;
        }
    } else {
        SweepEngine sweeps(canvas, Strides{settings.sweepStride, settings.scanStride});
        ProbeClock clock(canvas, sink);
        sweeps.setProbeObserver(&clock);
        RunSweeps(sweeps, script, canvas.image());
        clock.finish();
        if (clock.stopped())
            return false;
    }

    PresentAfterStrokes(stage, script);
    return sink(canvas.image(), LastDelay, canvas.takeChangedRect());
}

} // namespace tulvane
