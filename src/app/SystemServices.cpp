#include "SystemServices.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace tulvane {

QString windowsDirectory()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome + QStringLiteral("/tulvane"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config/tulvane"));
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
