#include "WindowLossWatch.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace tulvane {

WindowLossWatch::WindowLossWatch(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const xcb_window_t gone = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->internalWinId() == gone) {
            Q_EMIT windowLost(window);
            break;
        }
    }
    return false;
}

} // namespace tulvane
