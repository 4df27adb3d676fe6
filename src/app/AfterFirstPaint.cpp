#include "AfterFirstPaint.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace tulvane {

namespace {

class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget &widget, QObject &context, std::function<void()> action)
        : QObject(&context)
        , m_widget(&widget)
        , m_action(std::move(action))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == m_widget) {
            watched->removeEventFilter(this);
            // Queued: the paint event comes in the middle of drawing the
            // window's frame, which is flushed to the screen before any
            // posted event is handled.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> action = std::move(m_action);
                    deleteLater();
                    action();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QObject *m_widget;
    std::function<void()> m_action;
};

} // namespace

void runAfterFirstPaint(QWidget &widget, QObject &context, std::function<void()> action)
{
    new FirstPaintWatch(widget, context, std::move(action));
}

} // namespace tulvane
