#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace tulvane {

struct CharacterStrokes;

// Drawing in the cells of a copybook, on any painter: the 田字格 grid and a
// character's strokes from the stroke data's outlines, as vector paths.
namespace copybook {

// The inks of a copybook. They print apart in colour and in shades of grey:
// the grid and the newest stroke come out mid-grey, the copies to trace light
// grey, the rest black.
inline const QColor GridInk{0, 128, 0};        // the program's guide-line green
inline const QColor CharacterInk{0, 0, 0};
inline const QColor NewStrokeInk{220, 30, 30};
inline const QColor TracingInk{185, 185, 185};

// The 田字格 of a cell: its square in a solid line of width `frame`, and the
// two centre lines dashed, half as wide.
void drawGrid(QPainter &painter, const QRectF &cell, double frame);

// Maps the stroke data into a cell: the em square centred, glyphEm wide.
QTransform dataToCell(const QRectF &cell);

// The first `count` strokes of a character filled in a cell: all but the last
// of them in `earlier`, the last in `last` (pass the same colour twice for a
// whole character in one ink).
// Where the outlines' points go on the device: as mapped, or rounded to
// whole device units. On a page of 1200 dots an inch, a point moves by at
// most 1/2400 inch, and the page's description of the paths is about half
// as long: the PDF is smaller and quicker to compress.
// With whole points, the glyph's origin in the cell is snapped to a whole
// device point too (it moves by at most half a unit each way), and the
// outlines are rounded about it: every cell of a size then holds the very
// same shapes, moved by whole units.
enum class DevicePoints { AsMapped, Whole };

// Where a cell's strokes go on a device of whole points: the stroke data
// mapped by shape (scaled, y turned downwards) and rounded, then moved to
// origin, the glyph's origin snapped to a whole device point.
struct WholePointGlyph {
    QTransform shape;
    QPoint origin;
};
WholePointGlyph wholePointGlyph(const QRectF &cell, const QTransform &world);

// An outline mapped by shape, each point rounded to a whole device point.
QPainterPath wholePointOutline(const QPainterPath &outline, const QTransform &shape);

void drawStrokes(QPainter &painter, const QRectF &cell, const CharacterStrokes &strokes, int count,
                 const QColor &earlier, const QColor &last, DevicePoints points = DevicePoints::AsMapped);

} // namespace copybook
} // namespace tulvane
