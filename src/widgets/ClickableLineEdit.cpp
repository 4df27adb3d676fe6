#include "ClickableLineEdit.h"

#include <QMouseEvent>
#include <QPainter>

namespace tulvane {

void ClickableLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

LineWidget::LineWidget(QLine line, const QColor &colour, int width, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_width(width)
{
    // The widget covers the line's bounding box, widened by the pen.
    const QRect box = QRect(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width);
    setGeometry(box);
    m_line = line.translated(-box.topLeft());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_width));
    painter.drawLine(m_line);
}

} // namespace tulvane
