#include "ShapeMatcher.h"

#include "InkNormaliser.h"
#include "StrokeLibrary.h"

#include <QLineF>

#include <algorithm>
#include <limits>

namespace tulvane {

namespace {

constexpr double Side = 1.0;
// What a stroke more or less than the character has costs.
constexpr double MissingStroke = 0.25;
// What drawing out of order costs over drawing in order.
constexpr double OutOfOrder = 0.02;

double strokeDistance(const std::vector<QPointF> &a, const std::vector<QPointF> &b)
{
    double sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        sum += QLineF(a[k], b[k]).length();
    return sum / double(a.size());
}

// How many characters the quick look passes on to the full comparison.
constexpr qsizetype Shortlist = 300;

// The ends of the strokes they have in common, in order.
double quickDistance(const std::vector<std::vector<QPointF>> &drawn, const std::vector<std::vector<QPointF>> &data)
{
    const std::size_t common = std::min(drawn.size(), data.size());
    double sum = 0;
    for (std::size_t i = 0; i < common; ++i) {
        const QPointF start = drawn[i].front() - data[i].front();
        const QPointF end = drawn[i].back() - data[i].back();
        sum += std::abs(start.x()) + std::abs(start.y()) + std::abs(end.x()) + std::abs(end.y());
    }
    return common ? sum / double(common) : 1.0;
}

} // namespace

const ShapeMatcher &ShapeMatcher::builtIn()
{
    static const ShapeMatcher matcher;
    return matcher;
}

ShapeMatcher::ShapeMatcher()
{
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    for (const char32_t c : library.characters()) {
        const std::optional<CharacterStrokes> data = library.find(c);
        if (!data)
            continue;
        QList<InkStroke> ink;
        for (const Stroke &stroke : data->strokes) {
            InkStroke points;
            for (const QPointF &p : stroke.median)
                points.append(QPointF(p.x(), StrokeDataAscender - p.y()));
            ink.append(points);
        }
        m_index.insert(c, qsizetype(m_characters.size()));
        m_characters.push_back(c);
        m_shapes.push_back(shapeOf(ink));
    }
}

ShapeMatcher::Shape ShapeMatcher::shapeOf(const QList<InkStroke> &strokes)
{
    Shape shape;
    for (const InkStroke &stroke : normaliseInk(strokes, Side)) {
        std::vector<double> along(std::size_t(stroke.size()), 0.0);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            along[std::size_t(i)] = along[std::size_t(i - 1)] + QLineF(stroke[i - 1], stroke[i]).length();
        const double length = along.back();
        std::vector<QPointF> samples;
        qsizetype segment = 0;
        for (int k = 0; k < Samples; ++k) {
            const double at = length * k / (Samples - 1);
            while (segment + 2 < stroke.size() && along[std::size_t(segment + 1)] < at)
                ++segment;
            if (stroke.size() == 1 || length == 0) {
                samples.push_back(stroke.first());
                continue;
            }
            const double from = along[std::size_t(segment)];
            const double span = along[std::size_t(segment + 1)] - from;
            const double t = span > 0 ? std::clamp((at - from) / span, 0.0, 1.0) : 0.0;
            samples.push_back(stroke[segment] + (stroke[segment + 1] - stroke[segment]) * t);
        }
        shape.push_back(std::move(samples));
    }
    return shape;
}

double ShapeMatcher::between(const Shape &drawn, const Shape &data)
{
    if (drawn.empty() || data.empty())
        return 1.0;
    const std::size_t common = std::min(drawn.size(), data.size());
    double ordered = 0;
    for (std::size_t i = 0; i < common; ++i)
        ordered += strokeDistance(drawn[i], data[i]);
    ordered /= double(common);
    double unordered = 0;
    for (const auto &a : drawn) {
        double best = std::numeric_limits<double>::max();
        for (const auto &b : data)
            best = std::min(best, strokeDistance(a, b));
        unordered += best;
    }
    for (const auto &b : data) {
        double best = std::numeric_limits<double>::max();
        for (const auto &a : drawn)
            best = std::min(best, strokeDistance(a, b));
        unordered += best;
    }
    unordered /= double(drawn.size() + data.size());
    const double extra = double(std::max(drawn.size(), data.size()) - common);
    return std::min(ordered, unordered + OutOfOrder) + MissingStroke * extra / double(data.size());
}

QList<ShapeMatcher::Match> ShapeMatcher::nearest(const QList<InkStroke> &strokes, int count, int slack) const
{
    const Shape drawn = shapeOf(strokes);
    QList<Match> matches;
    if (drawn.empty() || count <= 0)
        return matches;
    // First a quick look at every character of about the right stroke
    // count (where its strokes start and end, in order), then the full
    // comparison of the nearest few hundred.
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const auto difference = qsizetype(m_shapes[i].size()) - qsizetype(drawn.size());
        if (std::abs(difference) <= slack)
            matches.append({m_characters[i], quickDistance(drawn, m_shapes[i]), qsizetype(i)});
    }
    const auto shortlist = std::min(Shortlist, matches.size());
    std::partial_sort(matches.begin(), matches.begin() + shortlist, matches.end(),
                      [](const Match &a, const Match &b) { return a.distance < b.distance; });
    matches.resize(shortlist);
    for (Match &match : matches)
        match.distance = between(drawn, m_shapes[std::size_t(match.entry)]);
    const auto keep = std::min(qsizetype(count), matches.size());
    std::partial_sort(matches.begin(), matches.begin() + keep, matches.end(),
                      [](const Match &a, const Match &b) { return a.distance < b.distance; });
    matches.resize(keep);
    return matches;
}

QList<double> ShapeMatcher::distances(const QList<InkStroke> &strokes, const QList<char32_t> &characters) const
{
    const Shape drawn = shapeOf(strokes);
    QList<double> result;
    result.reserve(characters.size());
    for (const char32_t c : characters) {
        const auto found = m_index.constFind(c);
        result.append(found == m_index.constEnd() ? 1.0 : between(drawn, m_shapes[std::size_t(*found)]));
    }
    return result;
}

} // namespace tulvane
