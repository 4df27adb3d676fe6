#include "DictationSession.h"

#include "SpokenText.h"

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

DictationSession::DictationSession(QList<DictationItem> items, SpeechService &voice, ResultSink &results,
                                   std::function<QDateTime()> clock)
    : m_items(std::move(items)), m_voice(voice), m_sink(results), m_clock(std::move(clock))
{
}

Utterance DictationSession::prompt(const DictationItem &item)
{
    const Utterance reading = readingUtterance(item.glyph);
    if (item.word.isEmpty())
        return reading;
    Utterance said = wordUtterance(item.word);
    said.text = item.word + u"的"_s + item.glyph;
    said.syllables << u"de5"_s << reading.syllables;
    return said;
}

void DictationSession::start()
{
    m_index = 0;
    m_results.clear();
    if (m_items.isEmpty()) {
        m_step = Step::Summary;
        return;
    }
    begin();
}

void DictationSession::begin()
{
    const DictationItem &due = m_items[m_index];
    m_step = Step::Writing;
    std::vector<JudgedStroke> strokes;
    for (std::size_t i = 0; i < due.medians.size(); ++i)
        strokes.push_back({due.medians[i], i < due.types.size() ? due.types[i] : StrokeType::None});
    m_practice.emplace(std::move(strokes), m_frame);
    m_current = CharacterResult();
    m_current.glyph = due.glyph;
    m_current.mode = LearningMode::Dictation;
    m_current.startedAt = m_clock();
    m_current.mistakesPerStroke = QList<int>(qsizetype(due.medians.size()), 0);
    sayAgain();
}

void DictationSession::sayAgain()
{
    if (m_step == Step::Writing)
        m_voice.say({prompt(m_items[m_index])});
}

int DictationSession::strokesWritten() const
{
    return m_practice ? m_practice->current() : 0;
}

QString DictationSession::lastReason() const
{
    return m_practice ? verdictReason(m_practice->lastVerdict()) : QString();
}

DictationSession::Stroke DictationSession::strokeDrawn(const std::vector<QPointF> &points)
{
    if (m_step != Step::Writing)
        return Stroke::Ignored;
    const int due = m_practice->current();
    switch (m_practice->submit(points)) {
    case PracticeSession::Outcome::Ignored:
        return Stroke::Ignored;
    case PracticeSession::Outcome::Missed:
        ++m_current.mistakesPerStroke[due];
        return Stroke::Missed;
    case PracticeSession::Outcome::Hint:
        ++m_current.mistakesPerStroke[due];
        m_current.hinted = true;
        strokeWritten();
        return Stroke::Hint;
    case PracticeSession::Outcome::Accepted:
        strokeWritten();
        return Stroke::Kept;
    }
    return Stroke::Ignored;
}

int DictationSession::hint()
{
    if (m_step != Step::Writing)
        return -1;
    const int due = m_practice->current();
    if (!m_practice->writeDue())
        return -1;
    m_current.hinted = true;
    strokeWritten();
    return due;
}

void DictationSession::strokeWritten()
{
    if (m_practice->finished())
        characterDone();
}

void DictationSession::characterDone()
{
    m_current.duration = std::chrono::milliseconds(m_current.startedAt.msecsTo(m_clock()));
    m_results.append(m_current);
    m_sink.record(m_current);
    m_step = Step::Answer;
}

void DictationSession::next()
{
    if (m_step != Step::Answer)
        return;
    if (++m_index >= m_items.size()) {
        m_step = Step::Summary;
        return;
    }
    begin();
}

bool DictationSession::repeatMissed()
{
    if (m_step != Step::Summary)
        return false;
    QList<DictationItem> again;
    for (qsizetype i = 0; i < m_results.size(); ++i)
        if (!m_results[i].rightFirstTime())
            again.append(m_items[i]);
    if (again.isEmpty())
        return false;
    m_items = again;
    start();
    return true;
}

QString summaryLine(const CharacterResult &result)
{
    if (result.hinted)
        return result.glyph + u" 提示"_s;
    if (result.mistakes() > 0)
        return result.glyph + u" 错%1次"_s.arg(result.mistakes());
    return result.glyph + u" 一次写对"_s;
}

} // namespace tulvane
