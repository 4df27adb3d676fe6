#include "ProgressModule.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <span>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const auto Driver = u"QSQLITE"_s;
// How long a writer waits for another program's transaction to end.
constexpr int BusyTimeoutMs = 10000;
const auto TimeFormat = u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s;

// The schema of version 1, as the first Tulvane that kept progress made it.
constexpr std::array SchemaVersion1 = {
    "CREATE TABLE pupils (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL)",
    "CREATE TABLE results (id INTEGER PRIMARY KEY, pupil_id INTEGER NOT NULL REFERENCES pupils(id),"
    " glyph TEXT NOT NULL, mode TEXT NOT NULL, started_at TEXT NOT NULL, duration_ms INTEGER NOT NULL,"
    " mistakes TEXT NOT NULL, hinted INTEGER NOT NULL, right_first_time INTEGER NOT NULL)",
};

// Version 2 keeps the wrong strokes in rows of their own, so that the strokes
// most often wrong are a query, and keeps each result's stroke count.
constexpr std::array SchemaVersion2Before = {
    "CREATE TABLE stroke_mistakes (result_id INTEGER NOT NULL REFERENCES results(id) ON DELETE CASCADE,"
    " stroke INTEGER NOT NULL, mistakes INTEGER NOT NULL, PRIMARY KEY (result_id, stroke)) WITHOUT ROWID",
    "ALTER TABLE results ADD COLUMN strokes INTEGER NOT NULL DEFAULT 0",
};
constexpr std::array SchemaVersion2After = {
    "ALTER TABLE results DROP COLUMN mistakes",
    "CREATE INDEX results_by_pupil ON results (pupil_id, glyph, started_at)",
};

QString modeName(LearningMode mode)
{
    switch (mode) {
    case LearningMode::Practice:
        return u"practice"_s;
    case LearningMode::Dictation:
        return u"dictation"_s;
    case LearningMode::Review:
        return u"review"_s;
    }
    return {};
}

std::optional<LearningMode> modeOf(const QString &name)
{
    for (LearningMode mode : {LearningMode::Practice, LearningMode::Dictation, LearningMode::Review}) {
        if (modeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(TimeFormat);
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"tulvane-progress-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

// Makes an empty file readable and writable by its owner only; SQLite gives
// its journal files the same mode.
bool createPrivateFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Runs statements; false on the first failure, with its text in error.
bool runAll(QSqlDatabase &db, std::span<const char *const> statements, QString &error)
{
    for (const char *statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(statement))) {
            error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool runAll(QSqlDatabase &db, std::initializer_list<const char *> statements, QString &error)
{
    return runAll(db, std::span(statements.begin(), statements.size()), error);
}

// Version 1 kept the wrong strokes as "0,2,1": one row per wrong stroke now.
bool moveMistakesToRows(QSqlDatabase &db, QString &error)
{
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!read.exec(u"SELECT id, mistakes FROM results"_s)) {
        error = read.lastError().text();
        return false;
    }
    QSqlQuery strokes(db);
    strokes.prepare(u"UPDATE results SET strokes = ? WHERE id = ?"_s);
    QSqlQuery row(db);
    row.prepare(u"INSERT INTO stroke_mistakes (result_id, stroke, mistakes) VALUES (?, ?, ?)"_s);
    while (read.next()) {
        const qint64 id = read.value(0).toLongLong();
        const QStringList counts = read.value(1).toString().split(u',', Qt::SkipEmptyParts);
        strokes.addBindValue(counts.size());
        strokes.addBindValue(id);
        if (!strokes.exec()) {
            error = strokes.lastError().text();
            return false;
        }
        for (qsizetype k = 0; k < counts.size(); ++k) {
            const int mistakes = counts[k].trimmed().toInt();
            if (mistakes <= 0)
                continue;
            row.addBindValue(id);
            row.addBindValue(k);
            row.addBindValue(mistakes);
            if (!row.exec()) {
                error = row.lastError().text();
                return false;
            }
        }
    }
    return true;
}

QString reasonText(ProgressStore::MovedAside::Reason reason, int version)
{
    switch (reason) {
    case ProgressStore::MovedAside::Reason::NotADatabase:
        return u"is not a database"_s;
    case ProgressStore::MovedAside::Reason::NewerVersion:
        return u"comes from a newer Tulvane (schema version %1)"_s.arg(version);
    case ProgressStore::MovedAside::Reason::NotOurs:
        return u"is another program's database"_s;
    }
    return {};
}

using MovedAside = ProgressStore::MovedAside;

// The pupils' results in one SQLite file, as ProgressStore describes; names
// come here as ProgressStore::pupilName() keeps them.
class SqlProgressDatabase final : public ProgressDatabase {
public:
    SqlProgressDatabase(const QString &path, std::function<void(const QString &)> fail);
    ~SqlProgressDatabase() override;

    bool isSaving() const override { return m_saving; }
    std::optional<MovedAside> movedAside() const override { return m_movedAside; }
    QStringList pupils() const override;
    bool addPupil(const QString &name) override;
    bool record(const QString &pupil, const CharacterResult &result, bool rightFirstTime) override;
    QList<CharacterResult> results(const QString &pupil) const override;

private:
    bool open(const QString &file);
    bool openInMemory();
    bool upgrade();
    void fail(const QString &problem) { m_fail(problem); }
    std::optional<qint64> pupilId(const QString &name, bool add);

    QString m_path;
    QString m_connection;
    bool m_saving = false;
    std::optional<MovedAside> m_movedAside;
    std::function<void(const QString &)> m_fail;
};

SqlProgressDatabase::SqlProgressDatabase(const QString &path, std::function<void(const QString &)> fail)
    : m_path(path), m_connection(nextConnectionName()), m_fail(std::move(fail))
{
    if (!QSqlDatabase::isDriverAvailable(Driver)) {
        fail(u"Qt's SQLite driver (package libqt6sql6-sqlite) is missing; progress is not kept."_s);
        return;
    }
    if (path.isEmpty()) {
        openInMemory();
        return;
    }
    m_saving = open(path);
    if (!m_saving)
        openInMemory();
}

SqlProgressDatabase::~SqlProgressDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

bool SqlProgressDatabase::openInMemory()
{
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver, m_connection);
    db.setDatabaseName(u":memory:"_s);
    if (!db.open()) {
        fail(u"cannot keep progress even in memory: %1"_s.arg(db.lastError().text()));
        return false;
    }
    return upgrade();
}

bool SqlProgressDatabase::open(const QString &file)
{
    const QFileInfo info(file);
    const bool folderWasThere = QFileInfo::exists(info.absolutePath());
    if (!QDir().mkpath(info.absolutePath())) {
        fail(u"cannot make the folder %1; progress is not saved."_s.arg(info.absolutePath()));
        return false;
    }
    // What pupils did is for this user only.
    if (!folderWasThere)
        QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!info.exists() && !createPrivateFile(file)) {
        fail(u"cannot make %1: %2; progress is not saved."_s.arg(file, QString::fromLocal8Bit(strerror(errno))));
        return false;
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(Driver, m_connection);
            db.setDatabaseName(file);
            db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(BusyTimeoutMs));
            if (!db.open()) {
                fail(u"cannot open %1: %2; progress is not saved."_s.arg(file, db.lastError().text()));
                return false;
            }
            // What is in the file: any query fails on a file that is not a database.
            QSqlQuery query(db);
            QSqlQuery tables(db);
            std::optional<MovedAside::Reason> reason;
            int version = 0;
            if (!query.exec(u"PRAGMA user_version"_s) || !query.next()) {
                reason = MovedAside::Reason::NotADatabase;
            } else {
                version = query.value(0).toInt();
                const bool known = tables.exec(u"SELECT count(*) FROM sqlite_master"_s) && tables.next();
                if (!known)
                    reason = MovedAside::Reason::NotADatabase;
                else if (version > ProgressStore::SchemaVersion)
                    reason = MovedAside::Reason::NewerVersion;
                else if (version == 0 && tables.value(0).toInt() > 0)
                    reason = MovedAside::Reason::NotOurs;
            }
            query.finish();
            tables.finish();
            if (!reason) {
                QString error;
                if (!runAll(db, {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"},
                            error)) {
                    fail(u"cannot set up %1: %2; progress is not saved."_s.arg(file, error));
                    return false;
                }
                if (!upgrade())
                    return false;
                return true;
            }
            if (attempt > 0 || m_movedAside) {
                fail(u"%1 %2 after it was moved aside; progress is not saved."_s.arg(file, reasonText(*reason, version)));
                return false;
            }
            m_movedAside = MovedAside{*reason, {}, version};
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);

        // Keep the old file and its journal under a name of their own.
        QString aside;
        for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
            aside = u"%1.unreadable-%2"_s.arg(file).arg(n);
        if (!QFile::rename(file, aside)) {
            fail(u"%1 %2 and cannot be moved aside; progress is not saved."_s.arg(
                file, reasonText(m_movedAside->reason, m_movedAside->version)));
            return false;
        }
        for (const auto &suffix : {u"-wal"_s, u"-shm"_s}) {
            if (QFileInfo::exists(file + suffix))
                QFile::rename(file + suffix, aside + suffix);
        }
        m_movedAside->to = aside;
        if (!createPrivateFile(file)) {
            fail(u"cannot make %1: %2; progress is not saved."_s.arg(file, QString::fromLocal8Bit(strerror(errno))));
            return false;
        }
    }
    return false;
}

bool SqlProgressDatabase::upgrade()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QString error;
    // Each step in one transaction that ends with its version, so that a
    // program killed during a step leaves the file at the step before.
    for (;;) {
        if (!runAll(db, {"BEGIN IMMEDIATE"}, error))
            break;
        QSqlQuery query(db);
        if (!query.exec(u"PRAGMA user_version"_s) || !query.next()) {
            error = query.lastError().text();
            break;
        }
        const int version = query.value(0).toInt();
        query.finish();
        bool done = true;
        switch (version) {
        case 0:
            done = runAll(db, SchemaVersion1, error);
            break;
        case 1:
            done = runAll(db, SchemaVersion2Before, error) && moveMistakesToRows(db, error)
                && runAll(db, SchemaVersion2After, error);
            break;
        default:
            runAll(db, {"ROLLBACK"}, error);
            return true;
        }
        if (!done)
            break;
        QSqlQuery bump(db);
        // PRAGMA takes no bound values; the number is ours.
        if (!bump.exec(u"PRAGMA user_version = %1"_s.arg(version + 1)) || !runAll(db, {"COMMIT"}, error)) {
            error = bump.lastError().text().isEmpty() ? error : bump.lastError().text();
            break;
        }
    }
    QString ignored;
    runAll(db, {"ROLLBACK"}, ignored);
    fail(u"cannot bring %1 up to date: %2; progress is not saved."_s.arg(m_path, error));
    return false;
}

std::optional<qint64> SqlProgressDatabase::pupilId(const QString &name, bool add)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return std::nullopt;
    if (add) {
        QSqlQuery insert(db);
        insert.prepare(u"INSERT OR IGNORE INTO pupils (name, created_at) VALUES (?, ?)"_s);
        insert.addBindValue(name);
        insert.addBindValue(timeText(QDateTime::currentDateTimeUtc()));
        if (!insert.exec()) {
            fail(u"cannot write to %1: %2"_s.arg(m_path, insert.lastError().text()));
            return std::nullopt;
        }
    }
    QSqlQuery query(db);
    query.prepare(u"SELECT id FROM pupils WHERE name = ?"_s);
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

QStringList SqlProgressDatabase::pupils() const
{
    QStringList names;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(u"SELECT name FROM pupils ORDER BY name"_s)) {
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

bool SqlProgressDatabase::addPupil(const QString &name)
{
    return pupilId(name, true).has_value();
}

bool SqlProgressDatabase::record(const QString &pupil, const CharacterResult &result, bool rightFirstTime)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return false;
    QString error;
    const auto failed = [&](const QString &why) {
        QString ignored;
        runAll(db, {"ROLLBACK"}, ignored);
        fail(u"cannot write to %1: %2; progress is not saved."_s.arg(m_path, why));
        return false;
    };
    if (!runAll(db, {"BEGIN IMMEDIATE"}, error))
        return failed(error);
    const std::optional<qint64> pupilRow = pupilId(pupil, true);
    if (!pupilRow)
        return failed(u"the pupil could not be added"_s);
    QSqlQuery insert(db);
    insert.prepare(u"INSERT INTO results (pupil_id, glyph, mode, started_at, duration_ms, strokes, hinted,"
                   " right_first_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    insert.addBindValue(*pupilRow);
    insert.addBindValue(result.glyph);
    insert.addBindValue(modeName(result.mode));
    insert.addBindValue(timeText(result.startedAt));
    insert.addBindValue(qint64(result.duration.count()));
    insert.addBindValue(result.mistakesPerStroke.size());
    insert.addBindValue(result.hinted ? 1 : 0);
    insert.addBindValue(rightFirstTime ? 1 : 0);
    if (!insert.exec())
        return failed(insert.lastError().text());
    const qint64 id = insert.lastInsertId().toLongLong();
    QSqlQuery row(db);
    row.prepare(u"INSERT INTO stroke_mistakes (result_id, stroke, mistakes) VALUES (?, ?, ?)"_s);
    for (qsizetype k = 0; k < result.mistakesPerStroke.size(); ++k) {
        if (result.mistakesPerStroke[k] <= 0)
            continue;
        row.addBindValue(id);
        row.addBindValue(k);
        row.addBindValue(result.mistakesPerStroke[k]);
        if (!row.exec())
            return failed(row.lastError().text());
    }
    if (!runAll(db, {"COMMIT"}, error))
        return failed(error);
    return true;
}

QList<CharacterResult> SqlProgressDatabase::results(const QString &pupil) const
{
    QList<CharacterResult> results;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(u"SELECT r.id, r.glyph, r.mode, r.started_at, r.duration_ms, r.strokes, r.hinted,"
                  " m.stroke, m.mistakes FROM results r JOIN pupils p ON p.id = r.pupil_id"
                  " LEFT JOIN stroke_mistakes m ON m.result_id = r.id"
                  " WHERE p.name = ? ORDER BY r.started_at, r.id, m.stroke"_s);
    query.addBindValue(pupil);
    if (!query.exec())
        return results;
    qint64 last = -1;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (id != last) {
            last = id;
            CharacterResult result;
            result.glyph = query.value(1).toString();
            result.mode = modeOf(query.value(2).toString()).value_or(LearningMode::Practice);
            result.startedAt = QDateTime::fromString(query.value(3).toString(), Qt::ISODateWithMs);
            result.duration = std::chrono::milliseconds(query.value(4).toLongLong());
            result.mistakesPerStroke = QList<int>(query.value(5).toInt(), 0);
            result.hinted = query.value(6).toInt() != 0;
            results.append(result);
        }
        if (!query.isNull(7)) {
            const int stroke = query.value(7).toInt();
            if (stroke >= 0 && stroke < results.last().mistakesPerStroke.size())
                results.last().mistakesPerStroke[stroke] = query.value(8).toInt();
        }
    }
    return results;
}

ProgressDatabase *open(const QString &path, std::function<void(const QString &)> fail)
{
    return new SqlProgressDatabase(path, std::move(fail));
}

const ProgressEntries Entries{open};

} // namespace
} // namespace tulvane

extern "C" {

Q_DECL_EXPORT int tulvane_progress_version()
{
    return tulvane::ProgressModuleVersion;
}

Q_DECL_EXPORT const void *tulvane_progress_entries()
{
    return &tulvane::Entries;
}

} // extern "C"
