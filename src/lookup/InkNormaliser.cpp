#include "InkNormaliser.h"

#include <QRectF>

#include <algorithm>

namespace tulvane {

QList<InkStroke> normaliseInk(const QList<InkStroke> &strokes, double side, double fill)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const InkStroke &stroke : strokes) {
        for (const QPointF &p : stroke) {
            left = first ? p.x() : std::min(left, p.x());
            right = first ? p.x() : std::max(right, p.x());
            top = first ? p.y() : std::min(top, p.y());
            bottom = first ? p.y() : std::max(bottom, p.y());
            first = false;
        }
    }
    const double extent = std::max(right - left, bottom - top);
    const double scale = extent > 0 ? side * fill / extent : 1.0;
    const QPointF centre((left + right) / 2, (top + bottom) / 2);
    const QPointF middle(side / 2, side / 2);
    QList<InkStroke> result;
    for (const InkStroke &stroke : strokes) {
        if (stroke.isEmpty())
            continue;
        InkStroke moved;
        moved.reserve(stroke.size());
        for (const QPointF &p : stroke)
            moved.append(middle + (p - centre) * scale);
        result.append(moved);
    }
    return result;
}

} // namespace tulvane
