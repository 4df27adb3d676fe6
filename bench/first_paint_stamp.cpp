// A start-up measuring hook for bench_startup, loaded into the program and
// its yardsticks with LD_PRELOAD, so that none of them carries it. When the
// application object is made, it starts watching every event; as soon as the
// first frame in which a top-level window was painted has been handed to the
// screen (right after Qt has handled the expose or update request of the
// window's surface during which the window received a paint event; Qt paints
// and flushes the whole window there), it prints one line to standard output,
//
//   first-paint <nanoseconds of CLOCK_MONOTONIC>
//
// and stops the process (SIGSTOP), so that its CPU time and peak memory are
// those up to the stamp. bench_startup reads the line and kills the process.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

class Stamp final : public QObject {
public:
    explicit Stamp(QObject *parent)
        : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_painted == nullptr) {
            auto *widget = qobject_cast<QWidget *>(object);
            if (widget != nullptr && widget->isWindow())
                m_painted = widget;
            return false;
        }
        // The surface (a QWindow) exists only once the window has been shown.
        const bool frame = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
        if (!frame || m_painted == nullptr || object != m_painted->windowHandle())
            return false;
        // Handled here, so that the stamp comes right after it.
        object->event(event);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::raise(SIGSTOP);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return true;
    }

private:
    QPointer<QWidget> m_painted;
};

void startStamp()
{
    new Stamp(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startStamp)
