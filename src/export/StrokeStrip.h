#pragma once

#include <QImage>

namespace tulvane {

struct CharacterStrokes;

// The cell size of a strip when none is asked for, in pixels.
inline constexpr int DefaultStripCellSize = 128;

// The stroke sequence of a character as one picture, as a copybook prints
// it: a row of 田字格 cells of cellSize pixels, the k-th holding the first k
// strokes with the k-th in red and the others black, on white. A null image
// for a character without strokes or a cell smaller than 8 pixels.
QImage strokeStrip(const CharacterStrokes &strokes, int cellSize);

// Where cell k (0-based) of such a strip lies.
QRect stripCell(int cellSize, int k);

} // namespace tulvane
