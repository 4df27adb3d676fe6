#include "CanvasOverlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tulvane {

namespace {
const QColor CaptionText(0x20, 0x30, 0x70);
const QColor Plate(255, 255, 255, 225);
const QColor DrawingInk(0x40, 0x40, 0x40);
const QColor WrongInk(0xFF, 0x00, 0x00);
} // namespace

CanvasOverlay::CanvasOverlay(QWidget *canvas)
    : QWidget(canvas)
{
    setObjectName(QStringLiteral("CanvasOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(canvas->rect());
    canvas->installEventFilter(this);
    show();
}

bool CanvasOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void CanvasOverlay::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void CanvasOverlay::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    update();
}

void CanvasOverlay::setCollecting(bool on)
{
    m_collecting = on;
    m_drawing = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    if (on)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
    if (!on)
        clearStroke();
}

void CanvasOverlay::showWrongStroke()
{
    m_wrong = true;
    update();
}

void CanvasOverlay::clearStroke()
{
    m_stroke.clear();
    m_wrong = false;
    update();
}

void CanvasOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_collecting || event->button() != Qt::LeftButton)
        return;
    m_stroke = {event->position()};
    m_wrong = false;
    m_drawing = true;
    update();
}

void CanvasOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_drawing)
        return;
    m_stroke.push_back(event->position());
    update();
}

void CanvasOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_drawing || event->button() != Qt::LeftButton)
        return;
    m_drawing = false;
    if (m_stroke.back() != event->position())
        m_stroke.push_back(event->position());
    Q_EMIT strokeDrawn(m_stroke);
}

void CanvasOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts a stroke like any press.
    mousePressEvent(event);
}

void CanvasOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_stroke.size() > 1 || m_wrong) {
        QPainterPath path(m_stroke.front());
        for (std::size_t i = 1; i < m_stroke.size(); ++i)
            path.lineTo(m_stroke[i]);
        // About a stroke's width of the character.
        const double width = std::max(4.0, height() / 22.0);
        painter.setPen(QPen(m_wrong ? WrongInk : DrawingInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }

    QFont font = this->font();
    font.setBold(true);
    if (!m_caption.isEmpty()) {
        font.setPixelSize(std::max(12, height() / 11));
        painter.setFont(font);
        const QRect text = painter.fontMetrics().boundingRect(m_caption);
        const int margin = font.pixelSize() / 4;
        const QRect plate(margin, margin, text.width() + 2 * margin, painter.fontMetrics().height() + margin);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Plate);
        painter.drawRoundedRect(plate, margin, margin);
        painter.setPen(CaptionText);
        painter.drawText(plate, Qt::AlignCenter, m_caption);
    }
    if (!m_message.isEmpty()) {
        font.setPixelSize(std::max(12, height() / 12));
        painter.setFont(font);
        const QRect area = rect().adjusted(width() / 10, 0, -width() / 10, 0);
        const QRect text =
            painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, m_message);
        const int margin = font.pixelSize() / 2;
        const QRect plate = text.adjusted(-margin, -margin, margin, margin);
        painter.setPen(QPen(CaptionText, 2));
        painter.setBrush(Plate);
        painter.drawRoundedRect(plate, margin, margin);
        painter.setPen(CaptionText);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}

} // namespace tulvane
