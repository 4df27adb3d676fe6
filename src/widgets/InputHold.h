#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

namespace tulvane {

// Keeps the user's input aside while a character's strokes are written, and
// lets everything else through. While holding, an application-wide event
// filter takes mouse, wheel, key, shortcut, input-method, touch, tablet and
// context-menu events from their way, keeping a copy of each with its
// receiver, and refuses drags; paints, timers, window-system notices and
// close requests are handled as usual, so the window repaints, can be closed
// and stays alive for the desktop. release() hands the held input back,
// posted in its order, so that it is handled at the next turn of the event
// loop as if it had just arrived.
//
// Input is caught where it first arrives: for input from the window system
// that is the window, so it reaches its widget only when handed back.
class InputHold : public QObject {
    Q_OBJECT
public:
    explicit InputHold(QObject *parent = nullptr);
    ~InputHold() override;

    void hold();
    // Posts the held events, oldest first, to those of their receivers that
    // still exist, and stops holding.
    void release();
    // Stops holding and forgets what was held.
    void drop();

    bool holding() const { return m_holding; }
    std::size_t heldCount() const { return m_held.size(); }

    // Whether an event of this type is input that waits while holding.
    static bool isHeldInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    void stopHolding();

    std::vector<Held> m_held;
    bool m_holding = false;
};

} // namespace tulvane
