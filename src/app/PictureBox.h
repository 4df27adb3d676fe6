#pragma once

#include "Panel.h"

#include <QWidget>

#include <memory>

namespace tulvane {

// A picture control: shows a Panel that the program draws into, and reports
// clicks. The panel has the control's size in twips and the screen's device
// pixel ratio, so what it draws stays sharp on scaled screens.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QSize twipsSize, QWidget *parent);
    ~PictureBox() override;

    Panel &panel() { return *m_panel; }
    const Panel &panel() const { return *m_panel; }

    // Paints the panel's current image on the screen at once, without
    // waiting for the event loop.
    void flush();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Panel> m_panel;
};

} // namespace tulvane
