/*
 * Runs one practice round: submit judges each drawn stroke against the stroke due and moves on
 * after an acceptance, after the third miss on that stroke, or after writeDue. In the Own frame
 * the accepted strokes and their medians are kept, and the frame refitted from them maps each
 * later stroke into data coordinates before it is judged.
 */
#include "PracticeSession.h"

#include "StrokeLibrary.h"

#include <cmath>
#include <utility>

namespace tulvane {

namespace {

// Each median gets StrokeType::None, so judgeHook finds no hook rule and hooks go unjudged.
std::vector<JudgedStroke> untyped(std::vector<std::vector<QPointF>> medians)
{
    std::vector<JudgedStroke> strokes;
    strokes.reserve(medians.size());
    for (std::vector<QPointF> &median : medians)
        strokes.push_back({std::move(median), StrokeType::None});
    return strokes;
}

} // namespace

PracticeSession::PracticeSession(std::vector<std::vector<QPointF>> medians, double em, StrokeJudge judge)
    : m_strokes(untyped(std::move(medians)))
    , m_em(em)
    , m_judge(judge)
    , m_mistakesPerStroke(m_strokes.size(), 0)
{
}

PracticeSession::PracticeSession(std::vector<JudgedStroke> strokes, Frame frame, StrokeJudge judge)
    : m_strokes(std::move(strokes))
    , m_em(StrokeDataEm)
    , m_frame(frame)
    , m_judge(judge)
    , m_mistakesPerStroke(m_strokes.size(), 0)
{
}

PracticeSession::Outcome PracticeSession::submit(std::span<const QPointF> drawn)
{
    if (finished())
        return Outcome::Ignored;
    if (m_frame == Frame::Data) {
        m_lastVerdict = m_judge.judge(drawn, m_strokes, m_current, m_em);
    } else if (m_drawn.empty()) {
        // No stroke is accepted yet in the Own frame, so judgeFree places the first stroke on its
        // own.
        m_lastVerdict = m_judge.judgeFree(drawn, m_strokes, m_current, m_em);
    } else {
        std::vector<QPointF> placed;
        placed.reserve(drawn.size());
        for (const QPointF &p : drawn)
            placed.push_back(m_fit.toData(p));
        // The slack shrinks as the frame rests on more strokes: with the default 0.03 and four
        // accepted strokes it is 0.03/2 = 0.015 em.
        const double slack = m_judge.tolerances().frameSlack / std::sqrt(static_cast<double>(m_drawn.size()));
        m_lastVerdict = m_judge.judge(placed, m_strokes, m_current, m_em, slack);
    }
    if (m_lastVerdict == StrokeVerdict::NoStroke)
        return Outcome::Ignored;
    if (m_lastVerdict == StrokeVerdict::Accepted) {
        if (m_frame == Frame::Own) {
            m_drawn.emplace_back(drawn.begin(), drawn.end());
            m_matched.push_back(m_strokes[static_cast<std::size_t>(m_current)].median);
            const QPointF centre(m_em / 2, (StrokeDataAscender - StrokeDataEm / 2) * m_em / StrokeDataEm);
            // The frame is refitted over every accepted stroke, so each acceptance can shift the
            // scale and offset used for the next stroke.
            m_fit = m_judge.fitFrame(m_drawn, m_matched, centre, m_em);
        }
        advance();
        return Outcome::Accepted;
    }
    ++m_mistakes;
    ++m_mistakesPerStroke[static_cast<std::size_t>(m_current)];
    // m_misses starts from zero on each stroke, so with MissesBeforeHint 3 the first two misses
    // return Missed and the third returns Hint.
    if (++m_misses < MissesBeforeHint)
        return Outcome::Missed;
    m_hinted = true;
    advance();
    return Outcome::Hint;
}

bool PracticeSession::writeDue()
{
    if (finished())
        return false;
    // No mistake is counted and nothing is added to m_drawn, so the Own frame stays as it was.
    m_hinted = true;
    advance();
    return true;
}

void PracticeSession::advance()
{
    ++m_current;
    m_misses = 0;
}

QString practiceEndMessage(int mistakes)
{
    if (mistakes == 0)
        return QStringLiteral("写完了，一笔也没有写错，真棒！");
    return QStringLiteral("写完了！一共写错了%1次，下次会更好！").arg(mistakes);
}

} // namespace tulvane
