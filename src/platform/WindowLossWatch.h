#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

namespace tulvane {

// Notices when another program destroys one of our windows. On X11 any
// client may destroy any window (`xdotool windowclose` does); Qt is told, but
// keeps the widget as if it were still on the screen, so the program would
// run on with nothing to show. The watch reads the window system's own
// notices and reports a visible top-level widget whose window is gone.
// Windows that Qt destroys itself (when it re-creates one, or at exit) belong
// to no widget any more by the time the notice comes, and are not reported.
class WindowLossWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself on the application.
    explicit WindowLossWatch(QObject *parent = nullptr);
    ~WindowLossWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void windowLost(QWidget *window);
};

} // namespace tulvane
