#include "StrokeStrip.h"

#include "CopybookCell.h"
#include "StrokeLibrary.h"

#include <QPainter>

#include <algorithm>

namespace tulvane {

namespace {

constexpr int SmallestCell = 8;

// The space between two cells and around the row.
int gapFor(int cellSize)
{
    return std::max(2, cellSize / 8);
}

} // namespace

QRect stripCell(int cellSize, int k)
{
    const int gap = gapFor(cellSize);
    return QRect(gap + k * (cellSize + gap), gap, cellSize, cellSize);
}

QImage strokeStrip(const CharacterStrokes &strokes, int cellSize)
{
    const int count = int(strokes.strokes.size());
    if (count == 0 || cellSize < SmallestCell)
        return {};
    const int gap = gapFor(cellSize);
    QImage strip(count * (cellSize + gap) + gap, cellSize + 2 * gap, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame's centre line half its width inside the cell, so that all of
    // it falls on the cell's pixels.
    const double frame = std::max(1.0, cellSize / 64.0);
    for (int k = 0; k < count; ++k) {
        const QRectF cell = QRectF(stripCell(cellSize, k)).adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2);
        copybook::drawGrid(painter, cell, frame);
        copybook::drawStrokes(painter, cell, strokes, k + 1, copybook::CharacterInk, copybook::NewStrokeInk);
    }
    return strip;
}

} // namespace tulvane
