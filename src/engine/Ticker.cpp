/*
 * Relays a QTimer's timeouts, or, when stepped, emits them only from step() and from an idle
 * waitForEvents(); m_active tracks being on apart from the timer, so unstepping restarts it.
 */
#include "Ticker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace tulvane {

Ticker::Ticker(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Ticker::timeout);
}

void Ticker::start()
{
    m_active = true;
    if (!m_stepped)
        m_timer.start();
}

void Ticker::stop()
{
    m_active = false;
    m_timer.stop();
}

void Ticker::setStepped(bool stepped)
{
    m_stepped = stepped;
    if (m_stepped)
        m_timer.stop();
    else if (m_active)
        m_timer.start();
}

void Ticker::step(int count)
{
    if (!m_stepped)
        return;
    // m_active is checked on each pass because a slot on timeout may stop the ticker.
    for (int k = 0; k < count && m_active; ++k)
        Q_EMIT timeout();
}

void Ticker::waitForEvents()
{
    if (!m_stepped) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Without WaitForMoreEvents this returns false when nothing was pending, and then the tick
    // comes at once.
    const bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    if (!handled)
        step();
}

} // namespace tulvane
