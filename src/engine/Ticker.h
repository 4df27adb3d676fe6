#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tulvane {

// A timer that ticks at its interval while it is on: the walk's, and the
// pause clock of a demonstration, which waits on it.
//
// Its clock is real (a QTimer) unless it is stepped. A stepped ticker lets no
// real time pass: it ticks when step() is called, and when a pause waits on
// it (waitForEvents) with nothing else to handle, its next tick comes at
// once. Tests step it, so that they decide when time moves on and never wait
// for it.
class Ticker : public QObject {
    Q_OBJECT
public:
    explicit Ticker(QObject *parent = nullptr);

    void setInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }
    int interval() const { return m_timer.interval(); }
    // Starts it, or starts its cycle again when it is on.
    void start();
    void stop();
    bool isActive() const { return m_active; }

    void setStepped(bool stepped);
    bool stepped() const { return m_stepped; }
    // Stepped: ticks `count` times while it is on (a tick may turn it off).
    void step(int count = 1);

    // Handles the pending events, or waits for one when there is none: on a
    // real clock until something happens, a tick among others; on a stepped
    // clock not at all: with nothing pending, it ticks.
    void waitForEvents();

Q_SIGNALS:
    void timeout();

private:
    QTimer m_timer;
    bool m_active = false;
    bool m_stepped = false;
};

} // namespace tulvane
