#pragma once

#include "StrokeJudge.h"

#include <QPointF>
#include <QString>

#include <span>
#include <vector>

namespace tulvane {

// One round of writing practice: the child writes a character stroke by
// stroke, each drawn stroke judged against the stroke due. A right stroke is
// written and the next one is due; a wrong one counts as a mistake. At the
// third miss on the same stroke the stroke is shown (the caller plays it with
// the pen) and counts as written, so that a child who cannot find it is not
// stuck. A click without a drag is no stroke and counts for nothing.
//
// Strokes are judged where the data puts them (tracing over a copy), or in
// the child's own frame: a child writing from memory on an empty grid writes
// smaller, larger or off-centre. There the first stroke is judged on its
// shape and direction with a looser position, and every later one where the
// strokes accepted so far put the character: the scale and offset that best
// bring their medians onto them, within the judge's bounds.
class PracticeSession {
public:
    enum class Outcome {
        Ignored,   // no stroke drawn, or the practice is over
        Accepted,  // the stroke due is written; the next one is due
        Missed,    // a mistake; the same stroke is still due
        Hint,      // the third miss on this stroke: show it; the next is due
    };
    enum class Frame {
        Data,  // the strokes belong where the data has them
        Own,   // the child's own place and size
    };

    // The medians of the character's strokes in writing order, in the
    // coordinates the drawn strokes will come in, where the em is `em` long;
    // without stroke types, hooks are not judged.
    explicit PracticeSession(std::vector<std::vector<QPointF>> medians, double em = 1024,
                             StrokeJudge judge = StrokeJudge());
    // The strokes with their types, in stroke-data coordinates (em 1024).
    PracticeSession(std::vector<JudgedStroke> strokes, Frame frame, StrokeJudge judge = StrokeJudge());

    int strokeCount() const { return static_cast<int>(m_strokes.size()); }
    // The stroke due, from 0; strokeCount() once every stroke is written.
    int current() const { return m_current; }
    bool finished() const { return m_current >= strokeCount(); }
    // Mistakes over the whole practice, and on the stroke due.
    int mistakes() const { return m_mistakes; }
    int missesOnCurrent() const { return m_misses; }
    // The wrong strokes drawn while each stroke was due, in writing order.
    const std::vector<int> &mistakesPerStroke() const { return m_mistakesPerStroke; }
    // A stroke was shown after the third miss.
    bool hinted() const { return m_hinted; }
    // What the judge said about the last stroke submitted.
    StrokeVerdict lastVerdict() const { return m_lastVerdict; }
    Frame frame() const { return m_frame; }

    Outcome submit(std::span<const QPointF> drawn);
    // The stroke due written for the child (by the pen, as a hint asked
    // for): no mistake, and not the child's hand, so it does not move the
    // frame. False when the practice is over.
    bool writeDue();

    static constexpr int MissesBeforeHint = 3;

private:
    void advance();

    std::vector<JudgedStroke> m_strokes;
    double m_em;
    Frame m_frame = Frame::Data;
    StrokeJudge m_judge;
    int m_current = 0;
    int m_mistakes = 0;
    int m_misses = 0;
    std::vector<int> m_mistakesPerStroke;
    bool m_hinted = false;
    StrokeVerdict m_lastVerdict = StrokeVerdict::NoStroke;
    // In the own frame: the accepted strokes as drawn, their medians, and
    // the frame they give.
    std::vector<std::vector<QPointF>> m_drawn;
    std::vector<std::vector<QPointF>> m_matched;
    CharacterFrame m_fit;
};

// The message at the end of a practice, naming the number of mistakes.
QString practiceEndMessage(int mistakes);

} // namespace tulvane
