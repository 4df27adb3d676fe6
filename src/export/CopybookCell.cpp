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

void drawStrokes(QPainter &painter, const QRectF &cell, const CharacterStrokes &strokes, int count,
                 const QColor &earlier, const QColor &last, DevicePoints points)
{
    const int shown = std::clamp(count, 0, int(strokes.strokes.size()));
    QTransform toCell = dataToCell(cell);
    painter.save();
    if (points == DevicePoints::Whole) {
        toCell *= painter.worldTransform();
        painter.resetTransform();
    }
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < shown; ++i) {
        painter.setBrush(i + 1 == shown ? last : earlier);
        QPainterPath path = toCell.map(strokes.strokes[std::size_t(i)].outline);
        if (points == DevicePoints::Whole) {
            for (int k = 0; k < path.elementCount(); ++k) {
                const QPainterPath::Element point = path.elementAt(k);
                path.setElementPositionAt(k, std::round(point.x), std::round(point.y));
            }
        }
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace tulvane::copybook
