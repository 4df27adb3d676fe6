#include "Panel.h"

#include "Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tulvane {

namespace {

// Images report 96 dots per inch, so point sizes resolve as on the screen the
// layout was designed for (a point is 20 twips, 4/3 of a pixel).
constexpr int DotsPerMeterAt96Dpi = 3780;

QPointF toPixels(QPointF twips)
{
    return twips / TwipsPerPixel;
}

// A painter on an image in its logical pixels, at any device pixel ratio.
// Qt paints an image whose ratio is below 1 as if the ratio were 1, so a
// small panel would show only the top-left part of what it draws; below 1
// the image is painted at ratio 1 with the painter doing the scaling.
class LogicalPainter {
public:
    explicit LogicalPainter(QImage &image)
        : m_image(image)
        , m_ratio(image.devicePixelRatio())
    {
        if (scaledHere())
            m_image.setDevicePixelRatio(1);
        m_painter.begin(&m_image);
        if (scaledHere())
            m_painter.scale(m_ratio, m_ratio);
    }
    ~LogicalPainter()
    {
        m_painter.end();
        if (scaledHere())
            m_image.setDevicePixelRatio(m_ratio);
    }
    LogicalPainter(const LogicalPainter &) = delete;
    LogicalPainter &operator=(const LogicalPainter &) = delete;

    QPainter *operator->() { return &m_painter; }

    // Text in the painter's pen colour with its baseline starting at
    // `baseline`. Scaled down, Qt's text rendering smooths edges even when
    // told not to; there the glyphs' outlines are filled instead, which
    // keeps unsmoothed text to pure colour.
    void drawText(QPointF baseline, const QFont &font, const QString &text, bool antialiased)
    {
        if (!scaledHere()) {
            m_painter.drawText(baseline, text);
            return;
        }
        QPainterPath path;
        path.addText(baseline, font, text);
        m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
        m_painter.fillPath(path, m_painter.pen().color());
    }

private:
    bool scaledHere() const { return m_ratio < 1; }

    QImage &m_image;
    qreal m_ratio;
    QPainter m_painter;
};

} // namespace

Panel::Panel(QSizeF twipsSize, qreal devicePixelRatio)
    : m_twipsSize(twipsSize)
    , m_image(qRound(twipsSize.width() / TwipsPerPixel * devicePixelRatio),
              qRound(twipsSize.height() / TwipsPerPixel * devicePixelRatio), QImage::Format_RGB32)
    , m_deviceScale(devicePixelRatio / TwipsPerPixel)
{
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    m_image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    m_image.fill(toColor(m_background));
}

void Panel::clear()
{
    m_image.fill(toColor(m_background));
    if (!m_picture.isNull()) {
        LogicalPainter painter(m_image);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(0, 0), m_twipsSize / TwipsPerPixel), m_picture);
    }
    m_textPosition = QPointF(0, 0);
    m_changedRect = m_image.rect();
    changed();
}

void Panel::print(const QString &text)
{
    {
        QFont font = m_font;
        if (!m_antialiasedText)
            font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetricsF metrics(font, &m_image);
        const QPointF topLeft = toPixels(m_textPosition);
        const QPointF baseline(topLeft.x(), topLeft.y() + metrics.ascent());
        LogicalPainter painter(m_image);
        painter->setRenderHint(QPainter::TextAntialiasing, m_antialiasedText);
        painter->setRenderHint(QPainter::Antialiasing, m_antialiasedText);
        painter->setFont(font);
        painter->setPen(toColor(m_textColour));
        painter.drawText(baseline, font, text, m_antialiasedText);
        // The glyphs' ink and the line they stand on, whichever is larger.
        addChangedLogical(metrics.boundingRect(text).translated(baseline)
                          | QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height())));
        m_textPosition = QPointF(0, m_textPosition.y() + metrics.height() * TwipsPerPixel);
    }
    changed();
}

QSizeF Panel::measure(const QString &text, const QFont &font) const
{
    const QFontMetricsF metrics(font, &m_image);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height()) * TwipsPerPixel;
}

QRectF Panel::inkBounds(const QString &text, qsizetype from, qsizetype length) const
{
    // The characters are drawn alone, where print() would draw them in the
    // whole text, on a scratch image with room around them, and their ink is
    // read back: the raster the face really produces at this size, hinting
    // included, which differs from the outlines by a few per cent.
    QFont font = m_font;
    if (!m_antialiasedText)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font, &m_image);
    const QString part = text.mid(from, length);
    if (part.isEmpty())
        return {};
    const qreal margin = std::ceil(metrics.height());
    const QPointF origin(margin, margin);
    const QPointF baseline = origin + QPointF(metrics.horizontalAdvance(text.left(from)), metrics.ascent());
    const qreal dpr = m_image.devicePixelRatio();
    const QSizeF logical(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin);
    QImage scratch((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(dpr);
    scratch.setDotsPerMeterX(m_image.dotsPerMeterX());
    scratch.setDotsPerMeterY(m_image.dotsPerMeterY());
    scratch.fill(Qt::transparent);
    {
        LogicalPainter painter(scratch);
        painter->setRenderHint(QPainter::TextAntialiasing, m_antialiasedText);
        painter->setRenderHint(QPainter::Antialiasing, m_antialiasedText);
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter.drawText(baseline, font, part, m_antialiasedText);
    }
    // The sizes read once: QImage's getters are calls, too slow per pixel.
    const int width = scratch.width();
    const int height = scratch.height();
    QRect ink;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        int left = -1;
        int right = -1;
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            if (left < 0)
                left = x;
            right = x;
        }
        if (left >= 0)
            ink |= QRect(left, y, right - left + 1, 1);
    }
    if (ink.isEmpty())
        return {};
    const QRectF logicalInk(QPointF(ink.topLeft()) / dpr - origin, QSizeF(ink.size()) / dpr);
    return QRectF(logicalInk.topLeft() * TwipsPerPixel, logicalInk.size() * TwipsPerPixel);
}

void Panel::drawLine(QPointF from, QPointF to, int rgb)
{
    {
        QPen pen(toColor(rgb));
        // One logical pixel, whatever the scale, but never thinner than a
        // device pixel, so that a small panel keeps its lines.
        pen.setWidthF(std::max(1.0, 1.0 / m_image.devicePixelRatio()));
        LogicalPainter painter(m_image);
        pen.setStyle(m_lineStyle);
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawLine(toPixels(from), toPixels(to));
    }
    addChangedLogical(QRectF(toPixels(from), toPixels(to)).normalized());
    changed();
}

bool Panel::toDevice(double x, double y, int &ix, int &iy) const
{
    const double dx = rasterIndex(x, m_deviceScale);
    const double dy = rasterIndex(y, m_deviceScale);
    if (!(onRaster(dx, m_image.width()) && onRaster(dy, m_image.height())))
        return false;
    ix = static_cast<int>(dx);
    iy = static_cast<int>(dy);
    return true;
}

int Panel::pixel(double x, double y) const
{
    int ix = 0;
    int iy = 0;
    if (!toDevice(x, y, ix, iy))
        return NoPixel;
    const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(iy));
    return static_cast<int>(line[ix] & 0x00FFFFFFu);
}

void Panel::setPixel(double x, double y, int rgb)
{
    int ix = 0;
    int iy = 0;
    if (!toDevice(x, y, ix, iy))
        return;
    auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(iy));
    const QRgb value = 0xFF000000u | static_cast<QRgb>(rgb);
    if (line[ix] == value)
        return;
    line[ix] = value;
    m_changedRect |= QRect(ix, iy, 1, 1);
}

PixelRaster Panel::raster()
{
    // bits() makes the image's memory the panel's own, so that writes never
    // reach a copy that someone else holds.
    return PixelRaster{reinterpret_cast<QRgb *>(m_image.bits()), m_image.bytesPerLine() / qsizetype(sizeof(QRgb)),
                       m_image.width(), m_image.height(), m_deviceScale};
}

void Panel::rasterWritten(const QRect &devicePixels)
{
    m_changedRect |= devicePixels & m_image.rect();
}

QRect Panel::takeChangedRect()
{
    return std::exchange(m_changedRect, QRect());
}

void Panel::addChangedLogical(const QRectF &logicalPixels)
{
    // Smoothed edges, a one-pixel pen and the font's rounding reach a little
    // beyond the geometry: one logical pixel and one device pixel more.
    const qreal dpr = m_image.devicePixelRatio();
    const QRectF grown = logicalPixels.adjusted(-1, -1, 1, 1);
    const QRect device =
        QRectF(grown.topLeft() * dpr, grown.size() * dpr).toAlignedRect().adjusted(-1, -1, 1, 1);
    m_changedRect |= device & m_image.rect();
}

void Panel::changed() const
{
    if (m_changed)
        m_changed();
}

QRect enclosingLogicalRect(const QRect &devicePixels, qreal devicePixelRatio)
{
    if (devicePixels.isEmpty())
        return QRect();
    const QRectF device(devicePixels);
    return QRectF(device.topLeft() / devicePixelRatio, device.size() / devicePixelRatio).toAlignedRect();
}

} // namespace tulvane
