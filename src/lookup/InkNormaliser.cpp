#include "InkNormaliser.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace tulvane {

namespace {

double distanceToLine(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(d.x() * (a.y() - p.y()) - d.y() * (a.x() - p.x())) / length;
}

void keepFarthest(const InkStroke &points, qsizetype from, qsizetype to, double tolerance, std::vector<bool> &keep)
{
    double farthest = 0;
    qsizetype at = -1;
    for (qsizetype i = from + 1; i < to; ++i) {
        const double d = distanceToLine(points[i], points[from], points[to]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (at < 0 || farthest <= tolerance)
        return;
    keep[std::size_t(at)] = true;
    keepFarthest(points, from, at, tolerance, keep);
    keepFarthest(points, at, to, tolerance, keep);
}

} // namespace

QList<InkStroke> simplifyInk(const QList<InkStroke> &strokes, double tolerance)
{
    QList<InkStroke> result;
    for (const InkStroke &stroke : strokes) {
        if (stroke.size() <= 2) {
            result.append(stroke);
            continue;
        }
        InkStroke smooth = stroke;
        for (qsizetype i = 1; i + 1 < stroke.size(); ++i)
            smooth[i] = (stroke[i - 1] + stroke[i] * 2 + stroke[i + 1]) / 4;
        std::vector<bool> keep(std::size_t(smooth.size()), false);
        keep.front() = keep.back() = true;
        keepFarthest(smooth, 0, smooth.size() - 1, tolerance, keep);
        InkStroke thin;
        for (qsizetype i = 0; i < smooth.size(); ++i) {
            if (keep[std::size_t(i)])
                thin.append(smooth[i]);
        }
        result.append(thin);
    }
    return result;
}

} // namespace tulvane
