#include "Demonstration.h"

#include "CharacterHub.h"
#include "CharacterScript.h"
#include "Pacer.h"
#include "Panel.h"
#include "StrokeLibrary.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tulvane {

namespace {
constexpr int PauseLengthInTicks = 3;
}

Demonstration::Demonstration(Stage stage, Strides strides, Ticker &pauseTimer,
                             DemonstrationHost &host, Pacer &pacer, CharacterHub &hub,
                             QObject *parent)
    : QObject(parent)
    , m_stage(stage)
    , m_strides(strides)
    , m_pauseTimer(pauseTimer)
    , m_host(host)
    , m_pacer(pacer)
    , m_hub(hub)
    , m_sweeps(stage.canvas, strides)
{
    m_sweeps.setProbeObserver(&m_pacer);
    // The timer is not switched off after a pause, so the count keeps running
    // between demonstrations; each pause starts it again from 0.
    connect(&m_pauseTimer, &Ticker::timeout, this, [this] { ++m_pauseTicks; });
}

void Demonstration::PlayScript(const CharacterScript &script)
{
    if (m_playing) {
        m_waiting = script;  // ends the running pause; played right after it
        return;
    }
    playOne(script);
    while (m_waiting) {
        const CharacterScript next = std::move(*m_waiting);
        m_waiting.reset();
        playOne(next);
    }
}

void Demonstration::setStrides(Strides strides)
{
    m_strides = strides;
    m_sweeps.setStrides(strides);
}

void Demonstration::playOne(const CharacterScript &script)
{
    if (!m_pauseTimer.isActive() || m_halted)
        return;
    m_playing = true;
    m_playingGlyph = script.Glyph;
    Q_EMIT m_hub.characterStarted(script);
    BeginDemonstration();
    m_stage.canvas.setFontPointSize(script.GlyphFontSize);
    PresentBeforeStrokes(m_stage, script);

    m_strokesRunning = true;
    m_host.strokesStarting();
    m_pacer.begin();
    writeStrokes(script);
    m_pacer.finish();

    PresentAfterStrokes(m_stage, script);
    m_strokesRunning = false;
    m_host.strokesFinished();
    Q_EMIT m_hub.characterWritten(script);
    EndDemonstration();
    m_playing = false;
}

void Demonstration::writeStrokes(const CharacterScript &script)
{
    if (script.Sweeps.empty() && script.Strokes) {
        writeWithPen(script);
        return;
    }
    RunSweeps(m_sweeps, script, m_stage.canvas.image());
}

void Demonstration::writeWithPen(const CharacterScript &script)
{
    const StrokePixelMap map(*script.Strokes, glyphPlacement(script), m_stage.canvas.image());
    StrokePen pen(map, m_stage.canvas, PenPace::forStrides(m_strides.sweep, m_strides.scan));
    // One step of animation time per display frame; unpaced (no probe cost,
    // or the program is closing), the pen goes straight to its end.
    StrokePen::Duration time{0};
    int stroke = 0;  // the next stroke to announce
    const auto announce = [&](StrokePen::Duration upTo) {
        for (; stroke < map.strokeCount() && pen.strokeStart(stroke) <= upTo; ++stroke)
            Q_EMIT m_hub.strokeStarted(stroke);
    };
    while (!pen.finished()) {
        if (!m_pacer.paced()) {
            announce(pen.duration());
            pen.advanceTo(pen.duration());
            break;
        }
        time += m_pacer.frameTime();
        announce(time);
        pen.advanceTo(time);
        m_pacer.elapse(m_pacer.frameTime());
    }
}

void Demonstration::BeginDemonstration()
{
    Q_EMIT busyChanged(true);
}

void Demonstration::RestoreButtons()
{
    Q_EMIT busyChanged(false);
}

void Demonstration::EndDemonstration()
{
    RestoreButtons();
    // Enabling a running timer leaves its cycle alone, so the pause lasts two
    // to three intervals depending on where in the cycle it begins.
    if (!m_pauseTimer.isActive() && !m_halted)
        m_pauseTimer.start();
    m_pauseTicks = 0;
    // Each pass blocks until there is something to handle, so a pause costs
    // no processor time; a handler that disables the timer, or asks for
    // another character, ends it.
    while (m_pauseTicks < PauseLengthInTicks && m_pauseTimer.isActive() && !m_halted && !m_waiting)
        m_pauseTimer.waitForEvents();
}

void Demonstration::halt()
{
    m_halted = true;
    m_waiting.reset();
    m_pauseTimer.stop();
    m_pacer.hurry();
}

} // namespace tulvane
