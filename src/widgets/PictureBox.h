#pragma once

#include "Panel.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace tulvane {

// A small star painted over a picture's top right corner; none while the
// fill is invalid.
struct CornerMark {
    QColor fill;
    QColor outline;
    bool operator==(const CornerMark &) const = default;
};

// A picture control: shows a Panel that the program draws into, and reports
// clicks. A double click reports one click, the first. The panel has the control's size in twips and the screen's device
// pixel ratio, so what it draws stays sharp on scaled screens.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QSize twipsSize, QWidget *parent);
    ~PictureBox() override;

    Panel &panel() { return *m_panel; }
    const Panel &panel() const { return *m_panel; }

    // Paints what changed in the panel since it was last shown (the
    // bounding box of its changed pixels) on the screen at once, without
    // waiting for the event loop. Does nothing when nothing changed.
    void flush();

    // Painted over the panel, not into it.
    void setCornerMark(const CornerMark &mark);
    CornerMark cornerMark() const { return m_mark; }
    // Where the mark goes, in logical pixels.
    QRect cornerMarkRect() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Takes the panel's changed pixels, as the logical rectangle to repaint.
    QRect changedLogicalRect();

    std::unique_ptr<Panel> m_panel;
    // The second press of a double click is under way: its release is no click.
    bool m_doubleClick = false;
    CornerMark m_mark;
};

} // namespace tulvane
