#pragma once

#include "CharacterResult.h"
#include "PracticeSession.h"
#include "SpeechService.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tulvane {

// One character to write from memory: what is said to ask for it ("山水的山":
// a word that uses it, then the character) and its strokes' medians in
// writing order, in stroke-data coordinates (em 1024), with their types
// (empty: hooks are not judged).
struct DictationItem {
    QString glyph;
    QString word;       // a word of its word group that uses it
    QString wordGroup;  // shown with the answer
    std::vector<std::vector<QPointF>> medians;
    std::vector<StrokeType> types;
};

// Dictation (听写) without a window: says each character, judges the pupil's
// strokes in order as practice does, and hands each finished character to a
// ResultSink. The window draws and collects strokes; tests drive it with
// strokes made from the medians.
//
// A pupil writing from memory on an empty grid writes smaller or larger and
// off-centre: by default each stroke is judged in the pupil's own frame
// (PracticeSession::Frame::Own), set from the strokes already written.
class DictationSession {
public:
    enum class Step {
        Writing,   // the character is due; strokes are judged
        Answer,    // written: the character is shown with its reading and words
        Summary,   // every character is done
    };
    enum class Stroke {
        Ignored,  // a click, or nothing is due
        Kept,     // right: the stroke is written
        Missed,   // wrong: flash it red, do not keep it
        Hint,     // the third miss: the stroke is written for the pupil
    };

    // clock: the time now, so tests set it.
    DictationSession(QList<DictationItem> items, SpeechService &voice, ResultSink &results,
                     std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc);

    // Where strokes are judged, from the next character on.
    void setFrame(PracticeSession::Frame frame) { m_frame = frame; }
    PracticeSession::Frame frame() const { return m_frame; }

    // Says the first character.
    void start();
    // Says the character due again (Space).
    void sayAgain();
    // A stroke the pupil drew, in stroke-data coordinates.
    Stroke strokeDrawn(const std::vector<QPointF> &points);
    // The next stroke written by the pen (H); the character counts as helped.
    // Returns the stroke written, or -1 when nothing is due.
    int hint();
    // From the answer to the next character (said) or to the summary.
    void next();
    // Starts again with the characters not right at the first try; false
    // when there are none.
    bool repeatMissed();

    Step step() const { return m_step; }
    int index() const { return m_index; }
    int itemCount() const { return int(m_items.size()); }
    const DictationItem &item() const { return m_items[m_index]; }
    // Strokes written so far of the character due.
    int strokesWritten() const;
    // Why the last stroke drawn was wrong, for the pupil ("没有钩"); empty
    // when a red flash says it all.
    QString lastReason() const;
    // Each character done in this round, in order.
    const QList<CharacterResult> &results() const { return m_results; }

    // What is said to ask for a character: its word, "的", the character.
    static Utterance prompt(const DictationItem &item);

private:
    void begin();
    void strokeWritten();
    void characterDone();

    QList<DictationItem> m_items;
    SpeechService &m_voice;
    ResultSink &m_sink;
    std::function<QDateTime()> m_clock;
    int m_index = 0;
    Step m_step = Step::Writing;
    PracticeSession::Frame m_frame = PracticeSession::Frame::Own;
    std::optional<PracticeSession> m_practice;
    CharacterResult m_current;
    QList<CharacterResult> m_results;
};

// The summary line of one result: "山 一次写对" (right at the first try),
// "山 错2次" (right with mistakes) or "山 提示" (helped).
QString summaryLine(const CharacterResult &result);

} // namespace tulvane
