#pragma once

#include "StrokeTypes.h"

#include <QPointF>
#include <QString>

#include <span>
#include <vector>

namespace tulvane {

// How far a drawn stroke may stray from the expected one, each as a fraction
// of the em (the side of the character's square). The defaults suit a
// six-year-old with a mouse on a 200-point character (an em of 267 pixels):
// a stroke may start a fingertip away, wobble and run long or short, but a
// stroke drawn backwards, somewhere else, as a dab, as another stroke of the
// character, or with a hook where none belongs (or none where one does)
// fails. bench/judge_acceptance measures them on child-like strokes.
struct JudgeTolerances {
    // The drawn start within 0.18 em (48 pixels) of the median's start: the
    // child must aim at the right stroke but need not hit its tip.
    double start = 0.18;
    // Start-to-end directions at most 60 degrees apart: short strokes such
    // as 点 swing widely when the start is a little off.
    double turnDegrees = 60;
    // With both paths spaced out evenly along their length, each point of
    // either lies on average within 0.12 em of the other path, and none
    // further than 0.30 em: the drawn stroke follows the median and covers
    // it from end to end.
    double meanDistance = 0.12;
    double maxDistance = 0.30;
    // The drawn length between half and 2.2 times the median's, or within
    // 0.06 em of it (what matters for the shortest dots). Lengths are taken
    // along the paths with their wobbles up to 0.05 em smoothed away, so a
    // trembling hand does not make a stroke too long.
    double shortest = 0.5;
    double longest = 2.2;
    double lengthSlack = 0.06;
    double wobble = 0.05;
    // A stroke that another stroke of the character fits three times better
    // (by the mean distance between their evenly spaced points) is that
    // other stroke: the stacked short 横 of 日 and 目 are close together,
    // and the looser distances above would take one for the other.
    double nearerBy = 3;
    // A hook: the stroke's end turns back at least 0.05 em from the point
    // where it went furthest in the stroke's last direction. A shorter
    // flick, as a hand makes when it lets go, is no hook.
    double hook = 0.05;
    // In the child's own frame, before any stroke has fixed it: the first
    // stroke's middle within 0.35 em of where the data has it, at 50 to 120 %
    // of its size; the frame fitted to later strokes keeps the same bounds.
    double firstPosition = 0.35;
    double smallest = 0.5;
    double largest = 1.2;
    // A frame fitted to a few shaky strokes is itself a little off: after n
    // strokes, a stroke may lie up to 0.03/√n em from where the frame puts
    // it, as a whole, before it is judged. More lets strokes moved by a
    // quarter of the em through.
    double frameSlack = 0.03;
};

enum class StrokeVerdict {
    Accepted,
    NoStroke,        // fewer than two distinct points: a click
    StartTooFar,
    WrongDirection,
    TooShort,
    TooLong,
    OffPath,
    OtherStroke,     // another stroke of the character fits it clearly better
    MissingHook,     // a hooked stroke drawn without its hook
    ExtraHook,       // a stroke drawn with a hook it does not have
};

// What the child is told about a wrong stroke, where a word helps more than
// the red flash: "没有钩" and "多了钩"; empty for the other verdicts.
QString verdictReason(StrokeVerdict verdict);

// A stroke of the character, as the judge needs it: its median and type.
struct JudgedStroke {
    std::vector<QPointF> median;
    StrokeType type = StrokeType::None;
};

// Where the drawn strokes stand against the stroke data: a drawn point p
// stands for the data point (p - offset) / scale.
struct CharacterFrame {
    double scale = 1;
    QPointF offset;

    QPointF toData(QPointF drawn) const { return (drawn - offset) / scale; }
};

// Judges one drawn stroke against the stroke the child should write: the
// stroke's median, the pen's path from start to end. Both are given in the
// same coordinates, in which the em is `em` long (1024 for the stroke data).
// Plain arithmetic, no state: the canvas collects the points and converts
// them, the practice keeps the frame, the judge only compares.
class StrokeJudge {
public:
    explicit StrokeJudge(JudgeTolerances tolerances = {}) : m_tolerances(tolerances) {}

    const JudgeTolerances &tolerances() const { return m_tolerances; }

    // The drawn stroke against one median alone.
    StrokeVerdict judge(std::span<const QPointF> drawn, std::span<const QPointF> median,
                        double em = 1024) const;

    // The drawn stroke as stroke `due` of a character: the checks above, the
    // hook of its type, and no other stroke of the character fitting it
    // clearly better. With a `slack` (of the em), the stroke is first moved
    // as a whole that far at most towards its median; the other strokes are
    // compared with it where it was drawn.
    StrokeVerdict judge(std::span<const QPointF> drawn, std::span<const JudgedStroke> strokes, int due,
                        double em = 1024, double slack = 0) const;

    // The first stroke of a character whose place and size are not known yet
    // (the child writes from memory on an empty grid): judged on its shape,
    // direction and hook, once moved and scaled onto its median within the
    // bounds above. On acceptance, `fitted` is the frame that did it.
    StrokeVerdict judgeFree(std::span<const QPointF> drawn, std::span<const JudgedStroke> strokes, int due,
                            double em = 1024, CharacterFrame *fitted = nullptr) const;

    // The frame that brings the medians onto the drawn strokes, paired one
    // to one, best in the least-squares sense, with the scale within the
    // bounds above and the em's centre kept inside the em square. `centre`
    // is the em square's centre in the medians' coordinates.
    CharacterFrame fitFrame(std::span<const std::vector<QPointF>> drawn,
                            std::span<const std::vector<QPointF>> medians, QPointF centre, double em = 1024) const;

private:
    StrokeVerdict judgeHook(std::span<const QPointF> drawn, const JudgedStroke &stroke, double em) const;

    JudgeTolerances m_tolerances;
};

} // namespace tulvane
