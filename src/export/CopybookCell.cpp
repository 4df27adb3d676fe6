#include "CopybookCell.h"

#include "SheetLayout.h"
#include "StrokeLibrary.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tulvane::copybook {

void drawGrid(QPainter &painter, const QRectF &cell, double frame)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QPen pen(GridInk, frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(cell);
    pen.setWidthF(frame / 2);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({4.0, 3.0});
    painter.setPen(pen);
    const QPointF centre = cell.center();
    painter.drawLine(QPointF(cell.left(), centre.y()), QPointF(cell.right(), centre.y()));
    painter.drawLine(QPointF(centre.x(), cell.top()), QPointF(centre.x(), cell.bottom()));
    painter.restore();
}

QTransform dataToCell(const QRectF &cell)
{
    const double em = sheet::glyphEm(cell);
    const QPointF centre = cell.center();
    return dataToEmSquare(QPointF(centre.x() - em / 2, centre.y() - em / 2), em);
}

namespace {

// Rounds half up, so that rounding commutes with a move by whole units.
double wholeUnit(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

WholePointGlyph wholePointGlyph(const QRectF &cell, const QTransform &world)
{
    const QTransform toDevice = dataToCell(cell) * world;
    const QPoint origin(int(wholeUnit(toDevice.dx())), int(wholeUnit(toDevice.dy())));
    const QTransform shape(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    return {shape, origin};
}

QPainterPath wholePointOutline(const QPainterPath &outline, const QTransform &shape)
{
    QPainterPath path = shape.map(outline);
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element point = path.elementAt(k);
        path.setElementPositionAt(k, wholeUnit(point.x), wholeUnit(point.y));
    }
    return path;
}

void drawStrokes(QPainter &painter, const QRectF &cell, const CharacterStrokes &strokes, int count,
                 const QColor &earlier, const QColor &last, DevicePoints points)
{
    const int shown = std::clamp(count, 0, int(strokes.strokes.size()));
    const QTransform toCell = dataToCell(cell);
    const WholePointGlyph glyph = wholePointGlyph(cell, painter.worldTransform());
    painter.save();
    if (points == DevicePoints::Whole)
        painter.resetTransform();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < shown; ++i) {
        painter.setBrush(i + 1 == shown ? last : earlier);
        const QPainterPath &outline = strokes.strokes[std::size_t(i)].outline;
        if (points == DevicePoints::Whole)
            painter.drawPath(wholePointOutline(outline, glyph.shape).translated(glyph.origin));
        else
            painter.drawPath(toCell.map(outline));
    }
    painter.restore();
}

} // namespace tulvane::copybook
