#include "ReviewSchedule.h"

#include <algorithm>
#include <cmath>

namespace tulvane {

int ReviewSchedule::grade(const CharacterResult &result)
{
    if (result.mode == LearningMode::Practice)
        return -1;
    if (result.rightFirstTime())
        return 5;
    if (!result.hinted && result.mistakes() <= MostMistakesRecalled)
        return 3;
    return 1;
}

void ReviewSchedule::add(const CharacterResult &result)
{
    const QDateTime end = result.startedAt.addMSecs(result.duration.count());
    const int q = grade(result);
    if (q < 0) {
        if (!scheduled()) {
            m_intervalDays = 1;
            m_due = end.addDays(1);
        }
        return;
    }
    if (q >= 3) {
        if (m_repetitions == 0)
            m_intervalDays = 1;
        else if (m_repetitions == 1)
            m_intervalDays = 6;
        else
            m_intervalDays = int(std::lround(m_intervalDays * m_easiness));
        ++m_repetitions;
    } else {
        m_repetitions = 0;
        m_intervalDays = 1;
    }
    const int miss = 5 - q;
    m_easiness = std::max(LeastEasiness, m_easiness + (0.1 - miss * (0.08 + miss * 0.02)));
    m_due = end.addDays(m_intervalDays);
}

ReviewSchedule ReviewSchedule::replay(std::span<const CharacterResult> results)
{
    ReviewSchedule schedule;
    for (const CharacterResult &result : results)
        schedule.add(result);
    return schedule;
}

} // namespace tulvane
