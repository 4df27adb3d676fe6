#include "PracticeSession.h"

#include <utility>

namespace tulvane {

PracticeSession::PracticeSession(std::vector<std::vector<QPointF>> medians, double em, StrokeJudge judge)
    : m_medians(std::move(medians))
    , m_em(em)
    , m_judge(judge)
    , m_mistakesPerStroke(m_medians.size(), 0)
{
}

PracticeSession::Outcome PracticeSession::submit(std::span<const QPointF> drawn)
{
    if (finished())
        return Outcome::Ignored;
    m_lastVerdict = m_judge.judge(drawn, m_medians[static_cast<std::size_t>(m_current)], m_em);
    if (m_lastVerdict == StrokeVerdict::NoStroke)
        return Outcome::Ignored;
    if (m_lastVerdict == StrokeVerdict::Accepted) {
        ++m_current;
        m_misses = 0;
        return Outcome::Accepted;
    }
    ++m_mistakes;
    ++m_mistakesPerStroke[static_cast<std::size_t>(m_current)];
    if (++m_misses < MissesBeforeHint)
        return Outcome::Missed;
    ++m_current;
    m_misses = 0;
    m_hinted = true;
    return Outcome::Hint;
}

QString practiceEndMessage(int mistakes)
{
    if (mistakes == 0)
        return QStringLiteral("写完了，一笔也没有写错，真棒！");
    return QStringLiteral("写完了！一共写错了%1次，下次会更好！").arg(mistakes);
}

} // namespace tulvane
