/*
 * Converts layout measures given in twips into pixels, and makes the fonts, text colours and
 * labels that the window's controls share.
 */
#include "Layout.h"

#include "Glyph.h"
#include "Panel.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace tulvane {

int twipsToPixels(int twips)
{
    return qRound(twips / TwipsPerPixel);
}

// Each of x, y, width and height is rounded on its own, so the right edge can differ by a pixel
// from twipsToPixels(x + width).
QRect twips(int x, int y, int width, int height)
{
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

QPoint twipsPoint(int x, int y)
{
    return QPoint(twipsToPixels(x), twipsToPixels(y));
}

namespace {
QFont face(const QString &family, qreal points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

QFont kaiti(qreal points, bool bold)
{
    return face(KaitiFamily.toString(), points, bold);
}

QFont songti(qreal points)
{
    return face(QString::fromUtf8(SongFamily), points);
}

// Setting three roles colours labels, line edits and buttons or radio buttons alike.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint topLeft, const QColor &colour,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps the caption from being read as rich text. adjustSize runs after the font is
    // set, so the label fits its text in that font.
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
    label->setFont(font);
    setTextColour(label, colour);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

} // namespace tulvane
