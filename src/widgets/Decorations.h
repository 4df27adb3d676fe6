#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace tulvane::decorations {

// The decorative pictures of the main window and its panels, drawn by hand
// so the program carries no image files. All are quiet enough to leave the
// text drawn over them legible.

// A pale yellow ball on a pastel ground, the picture of every lesson tile.
QImage tileBall();
// A thin pastel border with a clear middle, for the pinyin, word-group and
// stroke-count panels; transparent where the panel's own colour shows.
QImage panelBorder(QSize pixels);
// Paints the main window's background over a rectangle.
void paintWindowBackground(QPainter &painter, const QRect &rect);

} // namespace tulvane::decorations
