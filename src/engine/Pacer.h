#pragma once

#include "Sweeps.h"

#include <chrono>
#include <functional>

namespace tulvane {

// Gives the sweeps the pace of a hand writing. Reading and recolouring a
// pixel costs next to nothing, so every probe is charged a fixed amount of
// animation time instead; about once per display frame the pacer pushes the
// canvas to the screen and then waits until real time has caught up with the
// animation time spent so far.
//
// The pen, which writes along the stroke data, keeps its own animation time
// and hands it to the pacer frame by frame (elapse()).
//
// DefaultProbeCost was set by measuring the 23 built-in characters at the
// strides in force after start-up (6 and 4): they make about 186,000 probes
// each on average (bench_pace counts them), and 15 µs a probe writes an
// average character in about 2.8 s. "慢速" then takes about four times as long and "最快" under a
// second. A cost of zero turns pacing off (tests and benchmarks).
//
// Frames follow the screen's refresh where the window system reports its
// rate (frameTimeFor()), so a stroke that moves several pixels a frame, as
// thin bars at the fast speeds do, moves as smoothly as the screen can show;
// the pushes are small, since only the changed pixels are sent. Where no
// plausible rate is known, a frame is 16 ms. The frame time sets how often
// the canvas is pushed, never how long the writing takes.
class Pacer : public ProbeObserver {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds DefaultProbeCost = std::chrono::microseconds(15);
    static constexpr std::chrono::nanoseconds DefaultFrameTime = std::chrono::milliseconds(16);

    explicit Pacer(std::chrono::nanoseconds probeCost = DefaultProbeCost);

    void setProbeCost(std::chrono::nanoseconds cost);
    std::chrono::nanoseconds probeCost() const { return m_probeCost; }

    // The time between frames for a screen refreshing refreshRate times a
    // second (QScreen::refreshRate()): its refresh period for rates from 30
    // to 240 Hz, DefaultFrameTime for anything else (0 when unknown).
    static std::chrono::nanoseconds frameTimeFor(double refreshRate);
    void setFrameTime(std::chrono::nanoseconds frameTime);
    std::chrono::nanoseconds frameTime() const { return m_frameTime; }

    // Pushes the canvas to the screen; called once per frame.
    void setFrameHandler(std::function<void()> handler) { m_frame = std::move(handler); }

    // How the pacer waits for real time to catch up with the animation time:
    // it sleeps until the given moment. A benchmark that wants the frames as
    // the window gets them, without the waiting, passes a wait that returns.
    using Wait = std::function<void(Clock::time_point)>;
    void setWait(Wait wait) { m_wait = std::move(wait); }

    // Starts the clock for one character's strokes.
    void begin();
    void probed(qint64 count) override
    {
        m_probes += count;
        if (m_probes >= m_probesPerFrame)
            frame();
    }
    // Shows the last probes of the strokes.
    void finish();

    // Whether frames are paced at all: false with a probe cost of 0 and
    // once hurried. Animations that keep their own time (the pen) then jump
    // to their end.
    bool paced() const { return m_probeCost.count() > 0 && !m_hurried; }
    // Charges a stretch of animation time that is not made of probes, pushes
    // a frame and waits until real time has caught up; nothing when not
    // paced.
    void elapse(std::chrono::nanoseconds animationTime);
    // Lets the running strokes finish at full speed without drawing more
    // frames; used when the program is closing.
    void hurry();

private:
    void frame();
    void present();
    void updateProbesPerFrame();

    std::chrono::nanoseconds m_probeCost;
    std::chrono::nanoseconds m_frameTime = DefaultFrameTime;
    long long m_probesPerFrame = 0;
    long long m_probes = 0;
    bool m_hurried = false;
    Clock::time_point m_due;
    std::function<void()> m_frame;
    Wait m_wait;
};

} // namespace tulvane
