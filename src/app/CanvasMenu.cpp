/*
 * Builds the canvas's context menu from groups of actions and keeps some keys with a focused
 * button instead of letting them fire shortcuts. The constructor installs the filter on the whole
 * application, so every ShortcutOverride event in the program passes through eventFilter.
 */
#include "CanvasMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tulvane {

CanvasMenu::CanvasMenu(QWidget &canvas)
    : QObject(&canvas)
    , m_canvas(canvas)
{
    // With ActionsContextMenu, the right-click menu lists the canvas's own actions, so adding an
    // action to the canvas is what puts it in the menu.
    m_canvas.setContextMenuPolicy(Qt::ActionsContextMenu);
    qApp->installEventFilter(this);
}

void CanvasMenu::addGroup(const QList<QAction *> &actions)
{
    // A separator goes in only when something is already listed, so the first group has none above
    // it.
    if (!m_canvas.actions().isEmpty()) {
        auto *separator = new QAction(&m_canvas);
        separator->setSeparator(true);
        m_canvas.addAction(separator);
    }
    for (QAction *action : actions) {
        action->setShortcutVisibleInContextMenu(true);
        // WindowShortcut lets the shortcut fire whatever has the focus in the canvas's window, not
        // only the canvas.
        action->setShortcutContext(Qt::WindowShortcut);
        m_canvas.addAction(action);
    }
}

bool CanvasMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Before a key becomes a shortcut, the focus widget is asked whether it
    // wants the key; accepting the question keeps the key for it.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *button = qobject_cast<const QAbstractButton *>(watched);
    if (button == nullptr || button->window() != m_canvas.window())
        return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Space:
        event->accept();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Only auto-exclusive buttons move between siblings with the arrows; for a plain button
        // the arrows stay shortcuts.
        if (button->autoExclusive())
            event->accept();
        break;
    default:
        break;
    }
    // Returning false lets the event go on; only the accepted flag decides.
    return false;
}

} // namespace tulvane
