#pragma once

// A start-up measuring hook. With TULVANE_STAMP_FIRST_PAINT set in the
// environment, a window stamped here prints one line to standard output,
//
//   first-paint <nanoseconds of CLOCK_MONOTONIC>
//
// as soon as the first frame in which the window was painted has been handed
// to the screen: right after Qt has handled the expose or update request of
// the window's surface during which the window received a paint event (Qt
// paints and flushes the whole window there). Then the process stops itself
// (SIGSTOP), so that its CPU time and peak memory are those up to the stamp.
// bench/bench_startup reads the line to time the program against a bare
// window that uses the same hook, and kills it. Without the variable it does
// nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace tulvane {

inline constexpr char FirstPaintStampVariable[] = "TULVANE_STAMP_FIRST_PAINT";

inline void stampFirstPaint(QWidget &window)
{
    if (!qEnvironmentVariableIsSet(FirstPaintStampVariable))
        return;

    // Watches every event, since the surface (a QWindow) is made only when
    // the window is first shown.
    class Stamp final : public QObject {
    public:
        explicit Stamp(QWidget &watched)
            : QObject(&watched)
            , m_watched(watched)
        {
            QCoreApplication::instance()->installEventFilter(this);
        }

        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (object == &m_watched && event->type() == QEvent::Paint) {
                m_painted = true;
                return false;
            }
            const bool frame = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
            if (!frame || object != m_watched.windowHandle())
                return false;
            // Handled here, so that the stamp comes right after it.
            object->event(event);
            if (m_painted) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::raise(SIGSTOP);
                QCoreApplication::instance()->removeEventFilter(this);
                deleteLater();
            }
            return true;
        }

    private:
        QWidget &m_watched;
        bool m_painted = false;
    };
    new Stamp(window);
}

} // namespace tulvane
