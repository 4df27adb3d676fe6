#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace tulvane {

// The writing canvas's context menu. Each module that acts on the character
// on the canvas hands its actions over as one group; the menu lists the
// groups in the order given, divided by separators, each action with its
// keyboard shortcut.
//
// The shortcuts work wherever the focus is in the main window, except that
// the controls keep the keys they use: a text box the keys it types and moves
// with (it claims them itself), a button Space (which presses it) and an
// option the arrow keys too (which move between the options).
class CanvasMenu : public QObject {
    Q_OBJECT
public:
    explicit CanvasMenu(QWidget &canvas);

    void addGroup(const QList<QAction *> &actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_canvas;
};

} // namespace tulvane
