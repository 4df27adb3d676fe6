#include "PupilProgress.h"

#include "ProgressReport.h"
#include "ProgressStore.h"

namespace tulvane {

PupilProgress::PupilProgress(ProgressStore &store)
    : m_store(store)
    , m_pupil(store.pupil())
{
    reload();
}

bool PupilProgress::setPupil(const QString &name)
{
    if (!m_store.setPupil(name))
        return false;
    m_pupil = m_store.pupil();
    reload();
    changed(QString());
    return true;
}

void PupilProgress::reload()
{
    m_results.clear();
    m_progress.clear();
    for (const CharacterResult &result : m_store.results(m_pupil))
        m_results[result.glyph].append(result);
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it)
        m_progress.insert(it.key(), CharacterProgress::of(it.key(), it.value()));
}

CharacterState PupilProgress::state(const QString &glyph) const
{
    const auto found = m_progress.constFind(glyph);
    return found == m_progress.cend() ? CharacterState::NotTried : found->state;
}

QStringList PupilProgress::dueCharacters(const QDateTime &now) const
{
    return ProgressReport(m_pupil, m_progress, now).dueCharacters();
}

void PupilProgress::record(const CharacterResult &result)
{
    // Kept in memory even when the file cannot take it: the store has told
    // its problem once, and the board still shows this run's work.
    m_store.record(m_pupil, result);
    QList<CharacterResult> &results = m_results[result.glyph];
    results.append(result);
    m_progress.insert(result.glyph, CharacterProgress::of(result.glyph, results));
    changed(result.glyph);
}

void PupilProgress::setChangeHandler(std::function<void(const QString &)> handler)
{
    m_changeHandler = std::move(handler);
}

void PupilProgress::changed(const QString &glyph)
{
    if (m_changeHandler)
        m_changeHandler(glyph);
}

} // namespace tulvane
