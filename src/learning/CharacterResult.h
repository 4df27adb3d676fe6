#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>

namespace tulvane {

// How a pupil came to write a character.
enum class LearningMode {
    Practice,   // tracing over the grey copy
    Dictation,  // from memory, after hearing it
    Review,     // dictation of the characters due for review
};

// What one pupil did with one character, from the first stroke drawn to the
// last stroke written.
struct CharacterResult {
    QString glyph;
    LearningMode mode = LearningMode::Practice;
    QDateTime startedAt;  // in UTC
    std::chrono::milliseconds duration{0};
    // One entry per stroke of the character, in writing order: the wrong
    // strokes drawn while that stroke was due.
    QList<int> mistakesPerStroke;
    // A stroke was written for the pupil: asked for, or after three misses.
    bool hinted = false;

    int mistakes() const;
    // Every stroke right when it was first drawn, and no hint.
    bool rightFirstTime() const { return !hinted && mistakes() == 0; }
};

// Where finished characters go. Practice and dictation hand each result to
// one; the pupils' progress keeps them, and tests collect them in a list.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void record(const CharacterResult &result) = 0;
};

} // namespace tulvane
