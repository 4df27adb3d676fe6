/*
 * Holds input by installing this object as an event filter on the application. hold() installs the
 * filter. stopHolding() removes it and is reached from release(), drop() and the destructor.
 * m_holding guards both steps, so neither one runs twice. While the filter is installed,
 * eventFilter() stores a clone of each input event with its receiver in m_held, merges consecutive
 * moves, and stops the original. release() turns the filter off before posting, so the posted
 * events pass the filter untouched when they are delivered.
 */
#include "InputHold.h"

#include <QCoreApplication>
#include <QEvent>

namespace tulvane {

InputHold::InputHold(QObject *parent)
    : QObject(parent)
{
}

InputHold::~InputHold()
{
    // Removes the filter if it is still installed; events still held are freed with m_held and
    // never delivered.
    stopHolding();
}

bool InputHold::isHeldInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

void InputHold::hold()
{
    // Repeated hold() calls install the filter only once.
    if (m_holding)
        return;
    m_holding = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void InputHold::stopHolding()
{
    if (!m_holding)
        return;
    m_holding = false;
    // The null check lets this run after the application object is gone, for example from the
    // destructor at shutdown.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void InputHold::release()
{
    stopHolding();
    // Moving the list out leaves m_held empty before any event is posted.
    std::vector<Held> held = std::exchange(m_held, {});
    for (Held &h : held) {
        // QPointer is null for a receiver destroyed meanwhile; that event is then freed with the
        // local vector instead of being posted.
        if (h.receiver)
            QCoreApplication::postEvent(h.receiver, h.event.release());
    }
}

void InputHold::drop()
{
    stopHolding();
    m_held.clear();
}

bool InputHold::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_holding)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A drop cannot wait: the data goes with the drag.
        event->ignore();
        return true;
    default:
        break;
    }
    // Every other event, such as paints and timers, is delivered as usual.
    if (!isHeldInput(event))
        return false;
    // A run of moves to one receiver keeps only the latest.
    if (event->type() == QEvent::MouseMove && !m_held.empty() && m_held.back().receiver == watched
        && m_held.back().event->type() == QEvent::MouseMove)
        m_held.back().event.reset(event->clone());
    else
        m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    // Taken care of: not passed on to a parent meanwhile.
    event->accept();
    // The clone in m_held is what release() will later post.
    return true;
}

} // namespace tulvane
