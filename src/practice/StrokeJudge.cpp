#include "StrokeJudge.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <optional>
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

// Mean distance between the paths' evenly spaced points taken in order: how
// well one stroke stands for the other, its way round included.
double pairedDistance(const std::vector<QPointF> &a, const std::vector<QPointF> &b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += QLineF(a[i], b[i]).length();
    return sum / static_cast<double>(a.size());
}

std::vector<QPointF> spaced(std::span<const QPointF> path)
{
    return resample(path, pathLength(path), Samples);
}

QPointF unit(QPointF v)
{
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : QPointF();
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

enum class HookRule { None, Needed, Forbidden };

// The strokes that end in a hook, and those that a hook would turn into
// another stroke (竖 into 竖钩, 横折 into 横折钩, ...). A hook on a 点, 撇 or
// 捺 is not judged: it is no other stroke, and a small flick is common there.
HookRule hookRule(StrokeType type)
{
    switch (type) {
    case StrokeType::HG:
    case StrokeType::SG:
    case StrokeType::WG:
    case StrokeType::SWG:
    case StrokeType::HZG:
    case StrokeType::HZWG:
    case StrokeType::HXG:
    case StrokeType::XG:
    case StrokeType::BXG:
    case StrokeType::SZZG:
    case StrokeType::HZZZG:
    case StrokeType::HPWG:
        return HookRule::Needed;
    case StrokeType::H:
    case StrokeType::S:
    case StrokeType::HZ:
    case StrokeType::SW:
    case StrokeType::HZW:
    case StrokeType::SZZ:
    case StrokeType::HZZZ:
        return HookRule::Forbidden;
    default:
        return HookRule::None;
    }
}

// The path spaced evenly about every 0.01 em and averaged over about
// 0.05 em, so that the hand's tremor does not look like a hook.
std::vector<QPointF> smoothed(std::span<const QPointF> path, double em)
{
    const double length = pathLength(path);
    if (length <= 0)
        return {path.begin(), path.end()};
    const int count = std::clamp(static_cast<int>(length / (0.01 * em)) + 1, 8, 160);
    const std::vector<QPointF> even = resample(path, length, count);
    const int half = std::max(1, static_cast<int>(std::lround(0.025 * em / (length / (count - 1)))));
    std::vector<QPointF> out;
    out.reserve(even.size());
    for (int i = 0; i < count; ++i) {
        const int from = std::max(0, i - half);
        const int to = std::min(count - 1, i + half);
        QPointF sum;
        for (int k = from; k <= to; ++k)
            sum += even[static_cast<std::size_t>(k)];
        out.push_back(sum / (to - from + 1));
    }
    return out;
}

// The point `at` along the path (clamped to its ends).
QPointF pointAlong(std::span<const QPointF> path, double at)
{
    double walked = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QLineF segment(path[i - 1], path[i]);
        const double l = segment.length();
        if (l > 0 && walked + l >= at)
            return segment.pointAt(std::max(0.0, at - walked) / l);
        walked += l;
    }
    return path.back();
}

// Where the median's hook begins: the sharpest turn of its last 40 %, the
// directions taken over 0.05 em on either side. Nullopt when nothing there
// turns 30 degrees.
std::optional<QPointF> hookBase(std::span<const QPointF> median, double em)
{
    const double length = pathLength(median);
    const double reach = 0.05 * em;
    double sharpest = 30;
    std::optional<QPointF> base;
    for (double at = 0.6 * length; at <= length - 0.02 * em; at += 0.005 * em) {
        const QPointF p = pointAlong(median, at);
        const double turn = angleBetween(p - pointAlong(median, at - reach), pointAlong(median, at + reach) - p);
        if (turn > sharpest) {
            sharpest = turn;
            base = p;
        }
    }
    return base;
}

// The way the median runs before its end, leaving out a curl at its tip:
// over 0.12 to 0.3 em before the end, or 55 to 90 % of a shorter median.
QPointF lastWay(std::span<const QPointF> median, double em)
{
    const double length = pathLength(median);
    if (length >= 0.4 * em)
        return unit(pointAlong(median, length - 0.12 * em) - pointAlong(median, length - 0.3 * em));
    return unit(pointAlong(median, 0.9 * length) - pointAlong(median, 0.55 * length));
}

// How far the path's end comes back along `direction` from the point where
// it had gone least far that way: the size of a hook that points that way.
double comeBack(const std::vector<QPointF> &path, QPointF direction)
{
    double least = dot(path.front(), direction);
    for (const QPointF &p : path)
        least = std::min(least, dot(p, direction));
    return dot(path.back(), direction) - least;
}

// How far the path's end turns away from the point where it went furthest
// along `direction`: the size of a hook of any direction at its end.
double tail(const std::vector<QPointF> &path, QPointF direction)
{
    std::size_t furthest = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (dot(path[i], direction) > dot(path[furthest], direction))
            furthest = i;
    }
    return QLineF(path[furthest], path.back()).length();
}

} // namespace

QString verdictReason(StrokeVerdict verdict)
{
    switch (verdict) {
    case StrokeVerdict::MissingHook:
        return QStringLiteral("没有钩");
    case StrokeVerdict::ExtraHook:
        return QStringLiteral("多了钩");
    default:
        return {};
    }
}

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

StrokeVerdict StrokeJudge::judgeHook(std::span<const QPointF> drawn, const JudgedStroke &stroke, double em) const
{
    const HookRule rule = hookRule(stroke.type);
    if (rule == HookRule::None || stroke.median.size() < 2)
        return StrokeVerdict::Accepted;
    const std::vector<QPointF> path = smoothed(drawn, em);
    const std::vector<QPointF> median = smoothed(stroke.median, em);
    if (rule == HookRule::Forbidden) {
        // Some medians curl a little at the tip (口's 横折): a hook is what
        // the drawn stroke turns back beyond that.
        const QPointF way = lastWay(stroke.median, em);
        return tail(path, way) - tail(median, way) >= m_tolerances.hook * em ? StrokeVerdict::ExtraHook
                                                                             : StrokeVerdict::Accepted;
    }
    const std::optional<QPointF> base = hookBase(stroke.median, em);
    if (!base)
        return StrokeVerdict::Accepted;
    const QPointF way = unit(stroke.median.back() - *base);
    const double needed = std::min(m_tolerances.hook * em, 0.5 * comeBack(median, way));
    return comeBack(path, way) >= needed ? StrokeVerdict::Accepted : StrokeVerdict::MissingHook;
}

StrokeVerdict StrokeJudge::judge(std::span<const QPointF> drawn, std::span<const JudgedStroke> strokes, int due,
                                 double em, double slack) const
{
    if (due < 0 || due >= static_cast<int>(strokes.size()))
        return StrokeVerdict::OffPath;
    const JudgedStroke &stroke = strokes[static_cast<std::size_t>(due)];
    if (drawn.size() < 2 || pathLength(drawn) <= 0)
        return StrokeVerdict::NoStroke;
    const std::vector<QPointF> points = spaced(drawn);
    std::vector<QPointF> moved(drawn.begin(), drawn.end());
    if (slack > 0 && stroke.median.size() >= 2) {
        QPointF by;
        for (const QPointF &p : spaced(stroke.median))
            by += p / Samples;
        for (const QPointF &p : points)
            by -= p / Samples;
        const double far = std::hypot(by.x(), by.y());
        if (far > slack * em)
            by *= slack * em / far;
        for (QPointF &p : moved)
            p += by;
    }
    StrokeVerdict verdict = judge(moved, stroke.median, em);
    if (verdict != StrokeVerdict::Accepted)
        return verdict;
    verdict = judgeHook(moved, stroke, em);
    if (verdict != StrokeVerdict::Accepted)
        return verdict;
    const double own = pairedDistance(points, spaced(stroke.median));
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (static_cast<int>(i) != due && strokes[i].median.size() >= 2
            && pairedDistance(points, spaced(strokes[i].median)) * m_tolerances.nearerBy <= own)
            return StrokeVerdict::OtherStroke;
    }
    return StrokeVerdict::Accepted;
}

StrokeVerdict StrokeJudge::judgeFree(std::span<const QPointF> drawn, std::span<const JudgedStroke> strokes, int due,
                                     double em, CharacterFrame *fitted) const
{
    if (drawn.size() < 2 || pathLength(drawn) <= 0)
        return StrokeVerdict::NoStroke;
    if (due < 0 || due >= static_cast<int>(strokes.size()) || strokes[static_cast<std::size_t>(due)].median.size() < 2)
        return StrokeVerdict::OffPath;
    const JudgedStroke &stroke = strokes[static_cast<std::size_t>(due)];
    const std::vector<QPointF> points = spaced(drawn);
    const std::vector<QPointF> medianPoints = spaced(stroke.median);

    // Moved and scaled onto the median, the stroke is judged as usual; the
    // move itself only within the looser bound.
    QPointF drawnMiddle;
    QPointF medianMiddle;
    for (std::size_t i = 0; i < points.size(); ++i) {
        drawnMiddle += points[i] / static_cast<double>(points.size());
        medianMiddle += medianPoints[i] / static_cast<double>(points.size());
    }
    if (QLineF(drawnMiddle, medianMiddle).length() > m_tolerances.firstPosition * em)
        return StrokeVerdict::StartTooFar;
    // Smaller than the smallest character the frame allows.
    const double drawnSpan = smoothLength(drawn, m_tolerances.wobble * em);
    const double medianSpan = smoothLength(stroke.median, m_tolerances.wobble * em);
    if (std::abs(drawnSpan - medianSpan) > m_tolerances.lengthSlack * em
        && drawnSpan < m_tolerances.smallest * medianSpan)
        return StrokeVerdict::TooShort;
    const std::vector<std::vector<QPointF>> drawnOnly{points};
    const std::vector<std::vector<QPointF>> medianOnly{medianPoints};
    const CharacterFrame frame = fitFrame(drawnOnly, medianOnly, medianMiddle, em);
    std::vector<QPointF> placed;
    placed.reserve(drawn.size());
    for (const QPointF &p : drawn)
        placed.push_back(frame.toData(p));
    StrokeVerdict verdict = judge(placed, stroke.median, em);
    if (verdict == StrokeVerdict::Accepted)
        verdict = judgeHook(placed, stroke, em);
    if (verdict != StrokeVerdict::Accepted)
        return verdict;
    // Where the stroke lies still tells one stroke from another of the
    // same shape: 三's first 横 drawn where its second is is the second.
    const double own = pairedDistance(points, medianPoints);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (static_cast<int>(i) != due && strokes[i].median.size() >= 2
            && pairedDistance(points, spaced(strokes[i].median)) * m_tolerances.nearerBy <= own)
            return StrokeVerdict::OtherStroke;
    }
    if (fitted)
        *fitted = frame;
    return StrokeVerdict::Accepted;
}

CharacterFrame StrokeJudge::fitFrame(std::span<const std::vector<QPointF>> drawn,
                                     std::span<const std::vector<QPointF>> medians, QPointF centre, double em) const
{
    // drawn ≈ scale · median + offset over every pair of points. A prior of
    // (0.05 em)² a point for the scale 1 keeps a dot or two from deciding
    // the size of the whole character.
    QPointF drawnMean;
    QPointF medianMean;
    double count = 0;
    for (std::size_t s = 0; s < drawn.size() && s < medians.size(); ++s) {
        const std::vector<QPointF> a = spaced(drawn[s]);
        const std::vector<QPointF> b = spaced(medians[s]);
        for (std::size_t i = 0; i < a.size(); ++i) {
            drawnMean += a[i];
            medianMean += b[i];
            ++count;
        }
    }
    if (count == 0)
        return {};
    drawnMean /= count;
    medianMean /= count;
    double covariance = 0;
    double variance = 0;
    for (std::size_t s = 0; s < drawn.size() && s < medians.size(); ++s) {
        const std::vector<QPointF> a = spaced(drawn[s]);
        const std::vector<QPointF> b = spaced(medians[s]);
        for (std::size_t i = 0; i < a.size(); ++i) {
            covariance += dot(b[i] - medianMean, a[i] - drawnMean);
            variance += dot(b[i] - medianMean, b[i] - medianMean);
        }
    }
    const double prior = count * (0.05 * em) * (0.05 * em);
    const double scale = std::clamp((covariance + prior) / (variance + prior), m_tolerances.smallest,
                                    m_tolerances.largest);
    QPointF offset = drawnMean - scale * medianMean;
    // The em's centre stays inside the em square.
    const QPointF moved = scale * centre + offset - centre;
    offset -= moved - QPointF(std::clamp(moved.x(), -em / 2, em / 2), std::clamp(moved.y(), -em / 2, em / 2));
    return {scale, offset};
}

} // namespace tulvane
