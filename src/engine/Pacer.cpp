#include "Pacer.h"

#include <cmath>
#include <limits>
#include <thread>

namespace tulvane {

Pacer::Pacer(std::chrono::nanoseconds probeCost)
    : m_probeCost(probeCost)
    , m_wait([](Clock::time_point until) { std::this_thread::sleep_until(until); })
{
    updateProbesPerFrame();
}

void Pacer::setProbeCost(std::chrono::nanoseconds cost)
{
    m_probeCost = cost;
    updateProbesPerFrame();
}

std::chrono::nanoseconds Pacer::frameTimeFor(double refreshRate)
{
    if (!(refreshRate >= 30 && refreshRate <= 240))
        return DefaultFrameTime;
    return std::chrono::nanoseconds(std::llround(1e9 / refreshRate));
}

void Pacer::setFrameTime(std::chrono::nanoseconds frameTime)
{
    m_frameTime = frameTime.count() > 0 ? frameTime : DefaultFrameTime;
    updateProbesPerFrame();
}

void Pacer::updateProbesPerFrame()
{
    if (m_probeCost.count() <= 0 || m_hurried)
        m_probesPerFrame = std::numeric_limits<long long>::max();
    else
        m_probesPerFrame = std::max<long long>(1, m_frameTime / m_probeCost);
}

void Pacer::begin()
{
    m_hurried = false;
    updateProbesPerFrame();
    m_probes = 0;
    m_due = Clock::now();
}

void Pacer::finish()
{
    if (m_probes > 0 && !m_hurried && m_probeCost.count() > 0)
        frame();
    m_probes = 0;
}

void Pacer::hurry()
{
    m_hurried = true;
    updateProbesPerFrame();
}

void Pacer::elapse(std::chrono::nanoseconds animationTime)
{
    if (!paced())
        return;
    m_due += animationTime;
    present();
}

void Pacer::frame()
{
    m_due += m_probes * m_probeCost;
    m_probes = 0;
    present();
}

void Pacer::present()
{
    if (m_frame)
        m_frame();
    // The frame may have handled a close that hurries the strokes: they then
    // go on at once.
    if (m_hurried)
        return;
    const auto now = Clock::now();
    if (now < m_due)
        m_wait(m_due);
    else if (now - m_due > m_frameTime)
        m_due = now;  // running late: don't rush to catch up
}

} // namespace tulvane
