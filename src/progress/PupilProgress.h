#pragma once

#include "CharacterProgress.h"
#include "CharacterResult.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace tulvane {

class ProgressStore;

// The current pupil's standing with every character, kept in memory: read
// from the store once when the pupil is chosen, then brought up to date by
// each result recorded, so that whoever shows it never waits for the file.
// Results recorded here go to the store for the current pupil, one
// transaction each.
class PupilProgress final : public ResultSink {
public:
    // The store's current pupil becomes this one's.
    explicit PupilProgress(ProgressStore &store);

    ProgressStore &store() { return m_store; }
    QString pupil() const { return m_pupil; }
    // Chooses (and adds, when missing) a pupil and reads their results;
    // false for a name ProgressStore::pupilName() refuses.
    bool setPupil(const QString &name);

    CharacterState state(const QString &glyph) const;
    const QMap<QString, CharacterProgress> &progress() const { return m_progress; }
    // The characters due for review at `now`, each once, in lesson order
    // (then the characters of no lesson).
    QStringList dueCharacters(const QDateTime &now) const;

    void record(const CharacterResult &result) override;

    // Called after a result changed a character (its glyph) and after the
    // pupil changed (an empty glyph: every character may have changed).
    void setChangeHandler(std::function<void(const QString &glyph)> handler);

private:
    void reload();
    void changed(const QString &glyph);

    ProgressStore &m_store;
    QString m_pupil;
    QMap<QString, QList<CharacterResult>> m_results;  // by glyph, in the order written
    QMap<QString, CharacterProgress> m_progress;
    std::function<void(const QString &)> m_changeHandler;
};

} // namespace tulvane
