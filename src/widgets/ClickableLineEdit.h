#pragma once

#include <QLineEdit>

namespace tulvane {

// A one-line text box that also reports a click into it.
class ClickableLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A straight line between two points of its parent, drawn in one colour.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(QLine line, const QColor &colour, int width, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;
    QColor m_colour;
    int m_width;
};

} // namespace tulvane
