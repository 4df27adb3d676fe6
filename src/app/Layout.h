#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QColor;
class QLabel;
class QWidget;

namespace tulvane {

// The program's windows are laid out in twips; 15 twips make one logical
// pixel, and Qt scales logical pixels to the screen.
int twipsToPixels(int twips);
QRect twips(int x, int y, int width, int height);
QPoint twipsPoint(int x, int y);

inline constexpr char SongFamily[] = "宋体";
// The program's KaiTi (KaitiFamily) and Song faces at a point size.
QFont kaiti(qreal points, bool bold = false);
QFont songti(qreal points);

// Sets the colour of a control's text, whatever kind of control it is.
void setTextColour(QWidget *widget, const QColor &colour);

// A label on a transparent background, sized to its text.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint topLeft, const QColor &colour,
                  const QFont &font);

} // namespace tulvane
