#pragma once

#include <QPointF>

#include <span>

namespace tulvane {

// How far a drawn stroke may stray from the expected one, each as a fraction
// of the em (the side of the character's square). The defaults suit a
// six-year-old with a mouse on a 200-point character (an em of 267 pixels):
// a stroke may start a fingertip away, wobble and run a little long or short,
// but a stroke drawn backwards, somewhere else, or as a dab fails.
struct JudgeTolerances {
    // The drawn start within 0.15 em (40 pixels) of the median's start: about
    // one and a half stroke widths, so the child must aim at the right stroke
    // but need not hit its tip.
    double start = 0.15;
    // Start-to-end directions at most 45 degrees apart.
    double turnDegrees = 45;
    // With both paths spaced out evenly along their length, each point of
    // either lies on average within 0.1 em of the other path (a stroke's
    // width, 27 pixels), and none further than 0.22 em: the drawn stroke
    // follows the median and covers it from end to end.
    double meanDistance = 0.10;
    double maxDistance = 0.22;
    // The drawn length between half and 1.8 times the median's, or within
    // 0.06 em of it (what matters for the shortest dots). Lengths are taken
    // along the paths with their wobbles up to 0.05 em smoothed away, so a
    // trembling hand does not make a stroke too long.
    double shortest = 0.5;
    double longest = 1.8;
    double lengthSlack = 0.06;
    double wobble = 0.05;
};

enum class StrokeVerdict {
    Accepted,
    NoStroke,        // fewer than two distinct points: a click
    StartTooFar,
    WrongDirection,
    TooShort,
    TooLong,
    OffPath,
};

// Judges one drawn stroke against the stroke the child should write: the
// stroke's median, the pen's path from start to end. Both are given in the
// same coordinates, in which the em is `em` long (1024 for the stroke data).
// Plain arithmetic, no state: the canvas collects the points and converts
// them, the judge only compares.
class StrokeJudge {
public:
    explicit StrokeJudge(JudgeTolerances tolerances = {}) : m_tolerances(tolerances) {}

    const JudgeTolerances &tolerances() const { return m_tolerances; }

    StrokeVerdict judge(std::span<const QPointF> drawn, std::span<const QPointF> median,
                        double em = 1024) const;

private:
    JudgeTolerances m_tolerances;
};

} // namespace tulvane
