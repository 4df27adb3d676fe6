#include "SystemServices.h"

#include <QApplication>
#include <QWidget>

namespace tulvane {

namespace {

// base + "/" + tail, with base's own trailing slashes dropped.
QByteArray below(QByteArray base, const char *tail)
{
    while (base.endsWith('/'))
        base.chop(1);
    return base + '/' + tail;
}

} // namespace

QByteArray configDirectory()
{
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    if (configHome.startsWith('/'))
        return below(configHome, "tulvane");
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return below(home, ".config/tulvane");
    return {};
}

void systemBeep()
{
    QApplication::beep();
}

void keepOnTop(QWidget *w)
{
    if (w == nullptr || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    // Changing the flags of a window re-creates it hidden; put it back where
    // and as it was.
    const bool wasVisible = w->isVisible();
    const QPoint framePos = w->pos();
    const QSize size = w->size();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->move(framePos);
    w->resize(size);
    if (wasVisible)
        w->show();
}

} // namespace tulvane
