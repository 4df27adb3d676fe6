#pragma once

#include "CharacterResult.h"

#include <QDateTime>

#include <span>

namespace tulvane {

// When a character is due for review, by SuperMemo's SM-2 (Woźniak, 1990).
//
// SM-2 rather than FSRS: FSRS predicts recall from some twenty weights that
// are fitted to a learner's own long review history (its defaults come from
// adults' flash cards), which a six-year-old with a few dozen dictations does
// not have. SM-2 needs no fitting, its intervals (1 day, 6 days, then the
// last one times the easiness) are easy for a teacher to follow, and its
// state follows from the results alone, so it is worked out again from the
// kept results instead of being stored beside them.
//
// Dictation and review are recall tests and are graded: right at the first
// try 5, a few wrong strokes without a hint 3, a hint or more mistakes 1 (a
// lapse: the repetitions start again at a one-day interval). Practice traces
// over the copy and tests nothing; it only brings the character in, due one
// day after it was first practised when nothing had scheduled it yet.
class ReviewSchedule {
public:
    static constexpr double StartEasiness = 2.5;
    static constexpr double LeastEasiness = 1.3;
    // The most wrong strokes a dictation may have and still count as recalled.
    static constexpr int MostMistakesRecalled = 2;

    // The SM-2 grade 0..5 of a result; -1 for practice, which is not graded.
    static int grade(const CharacterResult &result);

    // Adds one result; results must come in the order they were written.
    void add(const CharacterResult &result);

    // The schedule after every result of one character, in time order.
    static ReviewSchedule replay(std::span<const CharacterResult> results);

    bool scheduled() const { return m_due.isValid(); }
    QDateTime due() const { return m_due; }
    bool isDue(const QDateTime &now) const { return scheduled() && m_due <= now; }
    int repetitions() const { return m_repetitions; }
    int intervalDays() const { return m_intervalDays; }
    double easiness() const { return m_easiness; }

private:
    int m_repetitions = 0;
    int m_intervalDays = 0;
    double m_easiness = StartEasiness;
    QDateTime m_due;
};

} // namespace tulvane
