#pragma once

#include "CharacterResult.h"
#include "ReviewSchedule.h"

#include <QList>
#include <QString>

#include <span>

namespace tulvane {

// How a character stands for a pupil.
enum class CharacterState {
    NotTried,
    Learning,  // tried, not yet known
    Known,     // right at the first try in dictation (or review) on two different days
};

// The name a teacher reads: "未练", "在学", "已会".
QString characterStateName(CharacterState state);

// One character's results for one pupil, summed up.
struct CharacterProgress {
    QString glyph;
    CharacterState state = CharacterState::NotTried;
    int tries = 0;
    int rightFirstTime = 0;
    // Wrong strokes drawn while stroke k (0-based) was due, over all tries;
    // as long as the character's longest result.
    QList<int> mistakesPerStroke;
    ReviewSchedule schedule;

    // The strokes most often wrong, most first (ties: the earlier stroke),
    // at most `count`, never one without a mistake.
    QList<int> mostWrongStrokes(int count) const;

    // The summary of results of one character, in the order they were written.
    static CharacterProgress of(const QString &glyph, std::span<const CharacterResult> results);
};

} // namespace tulvane
