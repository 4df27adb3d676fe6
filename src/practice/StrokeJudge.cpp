#include "StrokeJudge.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tulvane {

namespace {

// Points compared along each path.
constexpr int Samples = 32;

double pathLength(std::span<const QPointF> path)
{
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += QLineF(path[i - 1], path[i]).length();
    return length;
}

// `count` points spaced evenly by length along the path, its two ends
// included. The path has a positive length.
std::vector<QPointF> resample(std::span<const QPointF> path, double length, int count)
{
    std::vector<QPointF> out;
    out.reserve(static_cast<std::size_t>(count));
    out.push_back(path.front());
    const double step = length / (count - 1);
    double target = step;
    double walked = 0;
    for (std::size_t i = 1; i < path.size() && static_cast<int>(out.size()) < count - 1; ++i) {
        const QLineF segment(path[i - 1], path[i]);
        const double l = segment.length();
        while (l > 0 && walked + l >= target && static_cast<int>(out.size()) < count - 1) {
            out.push_back(segment.pointAt((target - walked) / l));
            target += step;
        }
        walked += l;
    }
    while (static_cast<int>(out.size()) < count)
        out.push_back(path.back());
    return out;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b);

// Douglas-Peucker: the path's corners, without the wobbles smaller than
// `tolerance`, which would otherwise add to the length of a shaky stroke.
void keepCorners(std::span<const QPointF> path, double tolerance, std::vector<QPointF> &out)
{
    double far = 0;
    std::size_t at = 0;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const double d = distanceToSegment(path[i], path.front(), path.back());
        if (d > far) {
            far = d;
            at = i;
        }
    }
    if (far <= tolerance) {
        out.push_back(path.back());
        return;
    }
    keepCorners(path.first(at + 1), tolerance, out);
    keepCorners(path.subspan(at), tolerance, out);
}

double smoothLength(std::span<const QPointF> path, double tolerance)
{
    std::vector<QPointF> corners{path.front()};
    keepCorners(path, tolerance, corners);
    return pathLength(corners);
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double squared = ab.x() * ab.x() + ab.y() * ab.y();
    double t = 0;
    if (squared > 0)
        t = std::clamp(((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / squared, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

double distanceToPath(QPointF p, std::span<const QPointF> path)
{
    double best = QLineF(p, path.front()).length();
    for (std::size_t i = 1; i < path.size(); ++i)
        best = std::min(best, distanceToSegment(p, path[i - 1], path[i]));
    return best;
}

double angleBetween(QPointF a, QPointF b)
{
    const double dot = a.x() * b.x() + a.y() * b.y();
    const double cross = a.x() * b.y() - a.y() * b.x();
    return std::abs(std::atan2(cross, dot)) * 180.0 / M_PI;
}

} // namespace

StrokeVerdict StrokeJudge::judge(std::span<const QPointF> drawn, std::span<const QPointF> median,
                                 double em) const
{
    const JudgeTolerances &t = m_tolerances;
    const double drawnLength = pathLength(drawn);
    const double medianLength = pathLength(median);
    if (drawn.size() < 2 || drawnLength <= 0)
        return StrokeVerdict::NoStroke;
    if (median.size() < 2 || medianLength <= 0)
        return StrokeVerdict::OffPath;

    if (QLineF(drawn.front(), median.front()).length() > t.start * em)
        return StrokeVerdict::StartTooFar;

    // A median that ends close to where it starts has no direction to speak
    // of; the path comparison below still tells its way round.
    const QPointF medianChord = median.back() - median.front();
    const QPointF drawnChord = drawn.back() - drawn.front();
    if (std::hypot(medianChord.x(), medianChord.y()) > 0.05 * em
        && angleBetween(drawnChord, medianChord) > t.turnDegrees)
        return StrokeVerdict::WrongDirection;

    // Lengths without the hand's tremor.
    const double drawnSpan = smoothLength(drawn, t.wobble * em);
    const double medianSpan = smoothLength(median, t.wobble * em);
    const bool lengthClose = std::abs(drawnSpan - medianSpan) <= t.lengthSlack * em;
    if (!lengthClose && drawnSpan < t.shortest * medianSpan)
        return StrokeVerdict::TooShort;
    if (!lengthClose && drawnSpan > t.longest * medianSpan)
        return StrokeVerdict::TooLong;

    // Each path's points, spaced evenly, against the other path: the drawn
    // stroke keeps near the median, and the median is covered by it.
    const std::vector<QPointF> drawnPoints = resample(drawn, drawnLength, Samples);
    const std::vector<QPointF> medianPoints = resample(median, medianLength, Samples);
    double sum = 0;
    double worst = 0;
    for (const QPointF &p : drawnPoints) {
        const double d = distanceToPath(p, median);
        sum += d;
        worst = std::max(worst, d);
    }
    for (const QPointF &p : medianPoints) {
        const double d = distanceToPath(p, drawn);
        sum += d;
        worst = std::max(worst, d);
    }
    if (sum / (2 * Samples) > t.meanDistance * em || worst > t.maxDistance * em)
        return StrokeVerdict::OffPath;
    return StrokeVerdict::Accepted;
}

} // namespace tulvane
