#pragma once

#include "PixelSurface.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>

namespace tulvane {

// What a picture panel of the main window draws into: the writing canvas,
// the pinyin, word-group and stroke-count panels, the position displays and
// the lesson tiles. Coordinates are twips from the panel's top-left corner;
// the image holds device pixels, so text stays sharp on scaled screens.
//
// A panel has a background colour and an optional decorative picture, a
// font and text colour, a text position that each print moves to the next
// line, and a drawing mode. Drawing always lands in the panel's image; the
// mode records whether the drawing is the finished, kept state (persistent)
// or work in progress that goes straight to the screen (direct).
//
// The panel keeps the bounding box of the device pixels changed since its
// owner last took it, whoever changed them: the drawing operations, pixel
// writes, or a writer on its raster. The owner pushes only that box to the
// screen, and nothing when it is empty.
class Panel : public PixelSurface {
public:
    explicit Panel(QSizeF twipsSize, qreal devicePixelRatio = 1.0);

    QSizeF twipsSize() const { return m_twipsSize; }
    qreal devicePixelRatio() const { return m_image.devicePixelRatio(); }
    const QImage &image() const { return m_image; }

    void setBackgroundColour(int rgb) { m_background = rgb; }
    int backgroundColour() const { return m_background; }
    // Drawn scaled to the whole panel under everything else.
    void setBackgroundPicture(const QImage &picture) { m_picture = picture; }

    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }
    void setFontPointSize(qreal points) { m_font.setPointSizeF(points); }
    void setTextColour(int rgb) { m_textColour = rgb; }
    int textColour() const { return m_textColour; }
    // Off stamps text in the pure text colour only, with no blended edge
    // pixels, so that every pixel of it can be found again by colour.
    void setAntialiasedText(bool on) { m_antialiasedText = on; }
    void setLineStyle(Qt::PenStyle style) { m_lineStyle = style; }

    void setPersistent(bool persistent) { m_persistent = persistent; }
    bool persistent() const { return m_persistent; }

    // Paints the background colour and picture over everything and puts the
    // text position back at the top-left corner.
    void clear();

    QPointF textPosition() const { return m_textPosition; }
    void setTextPosition(QPointF twips) { m_textPosition = twips; }
    // Prints with the text's top-left corner at the text position, then moves
    // the position to the start of the next line. Clipped at the edges.
    void print(const QString &text);
    // Width and height of a text in a font, in twips, as this panel prints it.
    QSizeF measure(const QString &text, const QFont &font) const;
    // The ink of characters from .. from + length - 1 of a text printed in the
    // panel's font, as the faces draw them, in twips from the text position
    // the text would be printed at. Empty when they draw no ink.
    QRectF inkBounds(const QString &text, qsizetype from, qsizetype length) const;

    void drawLine(QPointF from, QPointF to, int rgb);

    int pixel(double x, double y) const override;
    // Writing a pixel's own colour again is no change.
    void setPixel(double x, double y, int rgb) override;
    PixelRaster raster() override;
    void rasterWritten(const QRect &devicePixels) override;
    double deviceScale() const override { return m_deviceScale; }

    // The bounding box, in device pixels, of what changed since the last
    // takeChangedRect(); empty when nothing did. Drawing operations count the
    // whole area they may touch, pixel writes only the pixels they change.
    QRect changedRect() const { return m_changedRect; }
    QRect takeChangedRect();

    // Called after every drawing operation but setPixel and raster writes,
    // whose changes are shown when the owner next pushes the panel to the
    // screen.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed() const;
    // Adds an area given in logical pixels, with a margin for smoothed edges.
    void addChangedLogical(const QRectF &logicalPixels);
    bool toDevice(double x, double y, int &ix, int &iy) const;

    QSizeF m_twipsSize;
    QImage m_image;
    double m_deviceScale;  // device pixels per twip
    int m_background = 0xFFFFFF;
    QImage m_picture;
    QFont m_font;
    int m_textColour = 0x000000;
    bool m_antialiasedText = true;
    Qt::PenStyle m_lineStyle = Qt::SolidLine;
    bool m_persistent = true;
    QPointF m_textPosition;
    QRect m_changedRect;
    std::function<void()> m_changed;
};

// Twips per logical pixel at the customary 96 dots per inch.
inline constexpr double TwipsPerPixel = 15.0;

// The smallest rectangle in logical pixels, at the given device pixel ratio,
// that covers the given device pixels: what a widget repaints to show them.
QRect enclosingLogicalRect(const QRect &devicePixels, qreal devicePixelRatio);

} // namespace tulvane
