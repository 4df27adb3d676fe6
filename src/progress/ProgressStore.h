#pragma once

#include "CharacterProgress.h"
#include "CharacterResult.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tulvane {

class ProgressDatabase;

// Every pupil's results, kept in one SQLite file through Qt SQL.
//
// The file has a schema version (PRAGMA user_version) and is brought up to
// date when it is opened, each step in one transaction. It runs in WAL mode
// with full synchronisation, and each result is written in one IMMEDIATE
// transaction: a program killed at any moment loses at most the result it
// was writing, and two programs writing the same file wait for each other
// instead of losing a result.
//
// A file that is not a database, is some other program's database or comes
// from a newer Tulvane is moved aside (movedAside() says where) and a new one
// is started. When the file cannot be made or written (a read-only folder, a
// full disk) the problem is told once through the problem handler and the
// store goes on: a file that could not be opened is replaced by a database in
// memory, so that the run still sees its own results, and nothing is saved.
//
// Pupils are named by short names; all SQL takes them as bound values.
//
// Qt SQL is reached through the progress module (ProgressModule.h); when it
// cannot be loaded, that is the problem told, and nothing is kept.
class ProgressStore : public ResultSink {
public:
    static constexpr int SchemaVersion = 2;
    static constexpr int LongestPupilName = 16;

    // $XDG_DATA_HOME/tulvane/progress.sqlite (~/.local/share/tulvane/...).
    static QString defaultPath();
    // The pupil a child who has not chosen one writes as.
    static QString defaultPupil();
    // The name as kept (trimmed), or nullopt when it is empty, longer than
    // LongestPupilName characters or holds a control character.
    static std::optional<QString> pupilName(const QString &name);

    struct MovedAside {
        enum class Reason { NotADatabase, NewerVersion, NotOurs };
        Reason reason = Reason::NotADatabase;
        QString to;  // where the old file now is
        int version = 0;  // its schema version, for NewerVersion
    };

    // Opens the file at path, making it (mode 0600, in a folder made when
    // missing) when it does not exist; an empty path opens a database in
    // memory. The current pupil is the default one.
    explicit ProgressStore(const QString &path);
    ~ProgressStore() override;
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    QString path() const { return m_path; }
    // False when results go only to memory.
    bool isSaving() const;
    std::optional<MovedAside> movedAside() const;
    // The first thing that went wrong with the file, in one English line;
    // empty while all is well.
    QString problem() const { return m_problem; }
    // Called once, with problem(), when the first thing goes wrong; at once
    // when something already has.
    void setProblemHandler(std::function<void(const QString &)> handler);

    // Every pupil, by name; the default pupil is always among them.
    QStringList pupils() const;
    bool hasPupil(const QString &name) const;
    // Adds the pupil when missing; false for a name pupilName() refuses.
    bool addPupil(const QString &name);

    // The pupil results are recorded for; setPupil() adds a missing one.
    QString pupil() const { return m_pupil; }
    bool setPupil(const QString &name);

    // Keeps a finished character's result for the current pupil.
    void record(const CharacterResult &result) override;
    // The same for a named pupil (added when missing); false when the result
    // could not be kept.
    bool record(const QString &pupil, const CharacterResult &result);

    // A pupil's results, in the order they were begun.
    QList<CharacterResult> results(const QString &pupil) const;
    // The pupil's standing with every character tried, by character.
    QMap<QString, CharacterProgress> progress(const QString &pupil) const;

private:
    void fail(const QString &problem);

    QString m_path;
    QString m_pupil;
    std::unique_ptr<ProgressDatabase> m_file;  // null without the progress module
    QString m_problem;
    std::function<void(const QString &)> m_problemHandler;
};

} // namespace tulvane
