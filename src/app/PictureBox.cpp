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
    m_panel->setChangeHandler([this] { update(); });
}

PictureBox::~PictureBox() = default;

void PictureBox::flush()
{
    repaint();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_panel->image());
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
