#include "Decorations.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace tulvane::decorations {

QImage tileBall()
{
    QImage image(62, 62, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(222, 240, 228));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(QPointF(25, 24), 30, QPointF(20, 18));
    ball.setColorAt(0.0, QColor(255, 253, 226));
    ball.setColorAt(0.7, QColor(252, 238, 170));
    ball.setColorAt(1.0, QColor(238, 218, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(4, 4, 54, 54));
    return image;
}

QImage panelBorder(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(255, 200, 225), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outer, 4, 4);
    painter.setPen(QPen(QColor(200, 230, 255), 1));
    painter.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 3, 3);
    return image;
}

void paintWindowBackground(QPainter &painter, const QRect &rect)
{
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0.0, QColor(236, 246, 255));
    sky.setColorAt(1.0, QColor(255, 246, 232));
    painter.fillRect(rect, sky);
    // A few soft circles, like bubbles, in the corners.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor bubble(255, 220, 235, 70);
    painter.setBrush(bubble);
    painter.drawEllipse(QPointF(rect.left() + 30, rect.bottom() - 20), 60, 60);
    painter.drawEllipse(QPointF(rect.right() - 20, rect.top() + 200), 40, 40);
    painter.restore();
}

} // namespace tulvane::decorations
