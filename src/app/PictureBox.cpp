#include "PictureBox.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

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
