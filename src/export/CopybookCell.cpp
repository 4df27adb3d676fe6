#include "CopybookCell.h"

#include "SheetLayout.h"
#include "StrokeLibrary.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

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
                 const QColor &earlier, const QColor &last)
{
    const int shown = std::clamp(count, 0, int(strokes.strokes.size()));
    const QTransform toCell = dataToCell(cell);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < shown; ++i) {
        painter.setBrush(i + 1 == shown ? last : earlier);
        painter.drawPath(toCell.map(strokes.strokes[std::size_t(i)].outline));
    }
    painter.restore();
}

} // namespace tulvane::copybook
