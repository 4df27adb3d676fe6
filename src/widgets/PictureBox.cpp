#include "PictureBox.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tulvane {

namespace {
qreal screenPixelRatio(const QWidget *widget)
{
    if (const QScreen *screen = widget->screen())
        return screen->devicePixelRatio();
    return qApp->devicePixelRatio();
}
} // namespace

PictureBox::PictureBox(QSize twipsSize, QWidget *parent)
    : QWidget(parent)
    , m_panel(std::make_unique<Panel>(QSizeF(twipsSize), screenPixelRatio(parent)))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A drawing operation schedules a paint of what it changed.
    m_panel->setChangeHandler([this] { update(changedLogicalRect()); });
}

PictureBox::~PictureBox() = default;

QRect PictureBox::changedLogicalRect()
{
    return enclosingLogicalRect(m_panel->takeChangedRect(), m_panel->devicePixelRatio());
}

void PictureBox::flush()
{
    const QRect changed = changedLogicalRect();
    if (!changed.isEmpty())
        repaint(changed);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    // Only the part asked for, taken from the image at its own resolution.
    const QImage &image = m_panel->image();
    const qreal dpr = image.devicePixelRatio();
    const QRectF asked(event->rect());
    const QRectF source =
        QRectF(asked.topLeft() * dpr, asked.size() * dpr) & QRectF(image.rect());
    if (source.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QRectF(source.topLeft() / dpr, source.size() / dpr), image, source);
    if (!m_mark.fill.isValid())
        return;
    // A five-pointed star, its outline a pixel and a half wide at any size.
    const QRectF box = cornerMarkRect().toRectF().adjusted(1, 1, -1, -1);
    const QPointF centre = box.center() + QPointF(0, box.height() * 0.06);
    const double outer = box.width() / 2;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : outer * 0.45;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_mark.outline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(m_mark.fill);
    painter.drawPath(star);
}

QRect PictureBox::cornerMarkRect() const
{
    // Two fifths of the narrower side, never less than 14 pixels to stay
    // readable on the smallest tiles.
    const int side = std::max(14, std::min(width(), height()) * 2 / 5);
    return QRect(width() - side, 0, side, side);
}

void PictureBox::setCornerMark(const CornerMark &mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    update(cornerMarkRect());
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();  // so that the release comes here too
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (std::exchange(m_doubleClick, false))
        return;
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_doubleClick = true;
}

} // namespace tulvane
