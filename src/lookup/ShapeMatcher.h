#pragma once

#include "Recogniser.h"

#include <QHash>

#include <vector>

namespace tulvane {

// Compares drawn strokes with the stroke data's medians of every character
// the program can write. Both are centred and scaled alike (normaliseInk)
// and every stroke is resampled to a few points evenly spaced along it, so
// the comparison sees where each stroke starts, runs and ends, and in which
// direction it is drawn, whatever the speed of the hand.
//
// The distance of a drawing to a character is the mean distance of its
// strokes to the character's, in fractions of the square: stroke i to stroke
// i, or, when that is nearer, each stroke to the nearest one of the other
// drawing (so a few strokes out of order cost little), plus a share for
// every stroke one has more than the other. It is 0 for a character drawn
// exactly along its medians.
//
// The medians are read once, on first use of builtIn(); const and safe to use
// from several threads afterwards.
class ShapeMatcher {
public:
    struct Match {
        char32_t character = 0;
        double distance = 0;
        qsizetype entry = 0;  // where the character's shape is kept
    };

    static const ShapeMatcher &builtIn();

    // The `count` characters nearest to the strokes, nearest first, among
    // those whose stroke count differs by at most `slack`.
    QList<Match> nearest(const QList<InkStroke> &strokes, int count, int slack = 1) const;
    // The distance to each of the characters, in their order; a large value
    // (>= 1) for a character without data.
    QList<double> distances(const QList<InkStroke> &strokes, const QList<char32_t> &characters) const;

private:
    static constexpr int Samples = 8;
    using Shape = std::vector<std::vector<QPointF>>;  // strokes of Samples points

    ShapeMatcher();
    static Shape shapeOf(const QList<InkStroke> &strokes);
    static double between(const Shape &drawn, const Shape &data);

    std::vector<char32_t> m_characters;
    std::vector<Shape> m_shapes;
    QHash<char32_t, qsizetype> m_index;
};

} // namespace tulvane
