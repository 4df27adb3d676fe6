// The progress file, always a real SQLite file in a temporary folder, read
// back with SQL of the test's own: migrations from an empty file and from the
// first version, results written and read back, pupils' names, a writer
// killed with SIGKILL during its writes, two writers at once, files that are
// not ours moved aside, and a folder that cannot be written.

#include "ProgressStore.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The file as SQLite sees it, through a connection of the test's own.
class SqliteFile {
public:
    explicit SqliteFile(const QString &path) : m_name(u"judge-%1"_s.arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    ~SqliteFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    // The rows of a query as lines of '|'-separated values.
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QStringList rows;
        if (!query.exec())
            return {u"error: "_s + query.lastError().text()};
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields.append(query.value(i).toString());
            rows.append(fields.join(u'|'));
        }
        return rows;
    }
    QString value(const QString &sql) const { return rows(sql).value(0); }
    bool exec(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql);
    }

private:
    static inline int s_count = 0;
    QString m_name;
    bool m_open = false;
};

CharacterResult sample(const QString &glyph, LearningMode mode, QList<int> mistakes, bool hinted, int minute)
{
    CharacterResult result;
    result.glyph = glyph;
    result.mode = mode;
    result.startedAt = QDateTime(QDate(2026, 3, 2), QTime(8, minute, 1, 250), Qt::UTC);
    result.duration = std::chrono::milliseconds(12345 + minute);
    result.mistakesPerStroke = std::move(mistakes);
    result.hinted = hinted;
    return result;
}

// Starts the writer child on the file; count 0 writes until it is killed.
std::unique_ptr<QProcess> startWriter(const QString &path, const QString &glyph, int count)
{
    auto writer = std::make_unique<QProcess>();
    writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer->start(QStringLiteral(PROGRESS_WRITER), {path, u"小明"_s, glyph, QString::number(count)});
    return writer;
}

// Reads the writer's reports until it has committed at least `count`
// results; returns the last number it reported.
int waitForCommitted(QProcess &writer, int count)
{
    int last = 0;
    while (last < count) {
        if (!writer.canReadLine() && !writer.waitForReadyRead(60000))
            return last;
        while (writer.canReadLine())
            last = writer.readLine().trimmed().toInt();
    }
    return last;
}

} // namespace

class TestProgressStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newFileIsPrivateAndCurrent();
    void resultsReadBack();
    void migratesTheFirstVersion();
    void pupilNames_data();
    void pupilNames();
    void namesAreValuesNotSql();
    void killedWriterLosesAtMostOneResult_data();
    void killedWriterLosesAtMostOneResult();
    void twoWritersKeepEverything();
    void foreignFileMovedAside_data();
    void foreignFileMovedAside();
    void unwritableFolderReportedOnce();

private:
    QString file() const { return m_dir->filePath(u"data/tulvane/progress.sqlite"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProgressStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProgressStore::newFileIsPrivateAndCurrent()
{
    {
        ProgressStore store(file());
        QVERIFY2(store.isSaving(), qPrintable(store.problem()));
        QVERIFY(!store.movedAside());
        QCOMPARE(store.pupil(), u"小朋友"_s);
        QCOMPARE(store.pupils(), QStringList{u"小朋友"_s});
    }
    QCOMPARE(QFile::permissions(file()) & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    SqliteFile db(file());
    QCOMPARE(db.value(u"PRAGMA user_version"_s), u"2"_s);
    QCOMPARE(db.value(u"PRAGMA journal_mode"_s), u"wal"_s);
    QCOMPARE(db.value(u"PRAGMA integrity_check"_s), u"ok"_s);

    // An empty file (as a program killed right after making it leaves) is a
    // new database, not a foreign one.
    QFile::remove(file());
    QFile empty(file());
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    ProgressStore again(file());
    QVERIFY(again.isSaving());
    QVERIFY(!again.movedAside());
}

void TestProgressStore::resultsReadBack()
{
    const QList<CharacterResult> written = {
        sample(u"山"_s, LearningMode::Practice, {0, 2, 1}, false, 1),
        sample(u"山"_s, LearningMode::Dictation, {0, 0, 0}, false, 2),
        sample(u"水"_s, LearningMode::Review, {1, 0, 0, 0}, true, 3),
    };
    {
        ProgressStore store(file());
        for (const CharacterResult &result : written)
            store.record(result);
        QVERIFY(store.record(u"小红"_s, sample(u"火"_s, LearningMode::Dictation, {0, 0, 0, 0}, false, 4)));
    }
    ProgressStore store(file());
    const QList<CharacterResult> read = store.results(u"小朋友"_s);
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].glyph, written[i].glyph);
        QCOMPARE(read[i].mode, written[i].mode);
        QCOMPARE(read[i].startedAt, written[i].startedAt);
        QCOMPARE(read[i].duration, written[i].duration);
        QCOMPARE(read[i].mistakesPerStroke, written[i].mistakesPerStroke);
        QCOMPARE(read[i].hinted, written[i].hinted);
    }
    QCOMPARE(store.pupils(), (QStringList{u"小朋友"_s, u"小红"_s}));
    QCOMPARE(store.results(u"小红"_s).size(), 1);
    QCOMPARE(store.results(u"nobody"_s).size(), 0);

    // What a teacher's sqlite3 sees.
    SqliteFile db(file());
    QCOMPARE(db.rows(u"SELECT p.name, r.glyph, r.mode, r.started_at, r.duration_ms, r.strokes, r.hinted,"
                     " r.right_first_time FROM results r JOIN pupils p ON p.id = r.pupil_id ORDER BY r.id"_s),
             (QStringList{
                 u"小朋友|山|practice|2026-03-02T08:01:01.250Z|12346|3|0|0"_s,
                 u"小朋友|山|dictation|2026-03-02T08:02:01.250Z|12347|3|0|1"_s,
                 u"小朋友|水|review|2026-03-02T08:03:01.250Z|12348|4|1|0"_s,
                 u"小红|火|dictation|2026-03-02T08:04:01.250Z|12349|4|0|1"_s,
             }));
    QCOMPARE(db.rows(u"SELECT result_id, stroke, mistakes FROM stroke_mistakes ORDER BY result_id, stroke"_s),
             (QStringList{u"1|1|2"_s, u"1|2|1"_s, u"3|0|1"_s}));
}

void TestProgressStore::migratesTheFirstVersion()
{
    QVERIFY(QDir().mkpath(QFileInfo(file()).path()));
    {
        // A file as the first version wrote it.
        SqliteFile v1(file());
        QVERIFY(v1.isOpen());
        QVERIFY(v1.exec(u"CREATE TABLE pupils (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
                        " created_at TEXT NOT NULL)"_s));
        QVERIFY(v1.exec(u"CREATE TABLE results (id INTEGER PRIMARY KEY, pupil_id INTEGER NOT NULL REFERENCES"
                        " pupils(id), glyph TEXT NOT NULL, mode TEXT NOT NULL, started_at TEXT NOT NULL,"
                        " duration_ms INTEGER NOT NULL, mistakes TEXT NOT NULL, hinted INTEGER NOT NULL,"
                        " right_first_time INTEGER NOT NULL)"_s));
        QVERIFY(v1.exec(u"INSERT INTO pupils VALUES (1, '小明', '2026-01-05T09:00:00.000Z')"_s));
        QVERIFY(v1.exec(u"INSERT INTO results VALUES (1, 1, '山', 'dictation', '2026-01-05T09:01:00.000Z',"
                        " 8000, '0,2,1', 0, 0), (2, 1, '口', 'practice', '2026-01-05T09:02:00.000Z', 5000,"
                        " '0,0,0', 1, 0)"_s));
        QVERIFY(v1.exec(u"PRAGMA user_version = 1"_s));
    }
    ProgressStore store(file());
    QVERIFY2(store.isSaving(), qPrintable(store.problem()));
    QVERIFY(!store.movedAside());
    const QList<CharacterResult> read = store.results(u"小明"_s);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].mistakesPerStroke, (QList<int>{0, 2, 1}));
    QCOMPARE(read[1].mistakesPerStroke, (QList<int>{0, 0, 0}));
    QVERIFY(read[1].hinted);
    QCOMPARE(read[0].startedAt, QDateTime(QDate(2026, 1, 5), QTime(9, 1), Qt::UTC));

    SqliteFile db(file());
    QCOMPARE(db.value(u"PRAGMA user_version"_s), u"2"_s);
    QCOMPARE(db.value(u"PRAGMA integrity_check"_s), u"ok"_s);
    QCOMPARE(db.value(u"PRAGMA foreign_key_check"_s), QString());
}

void TestProgressStore::pupilNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");  // empty: refused

    QTest::newRow("short") << u"小明"_s << u"小明"_s;
    QTest::newRow("trimmed") << u"  Ann Lee \t"_s << u"Ann Lee"_s;
    QTest::newRow("sixteen characters") << u"一二三四五六七八九十一二三四五六"_s << u"一二三四五六七八九十一二三四五六"_s;
    QTest::newRow("seventeen characters") << u"一二三四五六七八九十一二三四五六七"_s << QString();
    QTest::newRow("sixteen outside the BMP") << u"𠀀"_s.repeated(16) << u"𠀀"_s.repeated(16);
    QTest::newRow("seventeen outside the BMP") << u"𠀀"_s.repeated(17) << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blank") << u"   "_s << QString();
    QTest::newRow("line break") << u"小\n明"_s << QString();
    QTest::newRow("control") << u"小\u0007明"_s << QString();
}

void TestProgressStore::pupilNames()
{
    QFETCH(QString, given);
    QFETCH(QString, kept);
    ProgressStore store(file());
    QCOMPARE(store.pupilName(given).value_or(QString()), kept);
    QCOMPARE(store.setPupil(given), !kept.isEmpty());
    QCOMPARE(store.pupil(), kept.isEmpty() ? ProgressStore::defaultPupil() : kept);
    QCOMPARE(SqliteFile(file()).rows(u"SELECT name FROM pupils WHERE name = ?"_s, {kept}).size(),
             kept.isEmpty() ? 0 : 1);
}

void TestProgressStore::namesAreValuesNotSql()
{
    const QString name = u"'); DROP TABLE--"_s;
    {
        ProgressStore store(file());
        QVERIFY(store.record(name, sample(u"山"_s, LearningMode::Practice, {0, 0, 0}, false, 1)));
        QVERIFY(store.record(name, sample(u"山"_s, LearningMode::Practice, {0, 0, 0}, false, 2)));
    }
    SqliteFile db(file());
    QCOMPARE(db.rows(u"SELECT p.name, count(*) FROM results r JOIN pupils p ON p.id = r.pupil_id GROUP BY p.id"_s),
             QStringList{name + u"|2"_s});
}

void TestProgressStore::killedWriterLosesAtMostOneResult_data()
{
    QTest::addColumn<int>("killAfter");
    QTest::newRow("while opening") << 0;
    QTest::newRow("after the first") << 1;
    QTest::newRow("after 25") << 25;
    QTest::newRow("after 200") << 200;
}

void TestProgressStore::killedWriterLosesAtMostOneResult()
{
    QFETCH(int, killAfter);
    const std::unique_ptr<QProcess> writer = startWriter(file(), u"山"_s, 0);
    QVERIFY(writer->waitForStarted());
    const int committed = killAfter == 0 ? 0 : waitForCommitted(*writer, killAfter);
    QVERIFY(committed >= killAfter);
    writer->kill();  // SIGKILL
    QVERIFY(writer->waitForFinished());
    QCOMPARE(writer->exitStatus(), QProcess::CrashExit);
    // The reports still in the pipe were committed too.
    int reported = committed;
    for (const QByteArray &line : writer->readAllStandardOutput().split('\n'))
        reported = std::max(reported, line.trimmed().toInt());

    if (QFileInfo::exists(file())) {
        SqliteFile db(file());
        QCOMPARE(db.value(u"PRAGMA integrity_check"_s), u"ok"_s);
    }
    // The file opens as ours, not moved aside, and is still written to.
    ProgressStore store(file());
    QVERIFY2(store.isSaving(), qPrintable(store.problem()));
    QVERIFY(!store.movedAside());
    SqliteFile db(file());
    const int rows = db.value(u"SELECT count(*) FROM results"_s).toInt();
    QVERIFY2(rows >= reported && rows <= reported + 1, qPrintable(u"%1 rows, %2 reported"_s.arg(rows).arg(reported)));
    // Every kept result whole: result n has n % 4 mistakes on its second stroke.
    QCOMPARE(db.value(u"SELECT count(*) FROM results r WHERE r.strokes <> 3 OR r.duration_ms <> r.id"
                      " OR coalesce((SELECT m.mistakes FROM stroke_mistakes m WHERE m.result_id = r.id"
                      " AND m.stroke = 1), 0) <> r.id % 4"_s),
             u"0"_s);
    QVERIFY(store.record(u"小明"_s, sample(u"口"_s, LearningMode::Practice, {0, 0, 0}, false, 1)));
    QCOMPARE(db.value(u"SELECT count(*) FROM results"_s).toInt(), rows + 1);
}

void TestProgressStore::twoWritersKeepEverything()
{
    constexpr int Each = 150;
    { ProgressStore made(file()); }
    const std::unique_ptr<QProcess> first = startWriter(file(), u"山"_s, Each);
    const std::unique_ptr<QProcess> second = startWriter(file(), u"水"_s, Each);
    QVERIFY(first->waitForFinished(120000));
    QVERIFY(second->waitForFinished(120000));
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(second->exitCode(), 0);
    SqliteFile db(file());
    QCOMPARE(db.value(u"PRAGMA integrity_check"_s), u"ok"_s);
    QCOMPARE(db.rows(u"SELECT p.name, r.glyph, count(*) FROM results r JOIN pupils p ON p.id = r.pupil_id"
                     " GROUP BY p.name, r.glyph ORDER BY r.glyph"_s),
             (QStringList{u"小明|山|150"_s, u"小明|水|150"_s}));
}

void TestProgressStore::foreignFileMovedAside_data()
{
    QTest::addColumn<QString>("make");  // SQL run on a new file; empty: bytes that are no database
    QTest::addColumn<ProgressStore::MovedAside::Reason>("reason");

    QTest::newRow("not a database") << QString() << ProgressStore::MovedAside::Reason::NotADatabase;
    QTest::newRow("newer version") << u"CREATE TABLE future (x); PRAGMA user_version = 7"_s
                                   << ProgressStore::MovedAside::Reason::NewerVersion;
    QTest::newRow("another program's") << u"CREATE TABLE notes (text)"_s << ProgressStore::MovedAside::Reason::NotOurs;
}

void TestProgressStore::foreignFileMovedAside()
{
    QFETCH(QString, make);
    QFETCH(ProgressStore::MovedAside::Reason, reason);
    QVERIFY(QDir().mkpath(QFileInfo(file()).path()));
    if (make.isEmpty()) {
        QFile junk(file());
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray("These are a pupil's notes, not a database.\n").repeated(200));
    } else {
        SqliteFile db(file());
        for (const QString &statement : make.split(u"; "_s))
            QVERIFY(db.exec(statement));
    }
    QFile original(file());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    ProgressStore store(file());
    QVERIFY2(store.isSaving(), qPrintable(store.problem()));
    QVERIFY(store.movedAside());
    QCOMPARE(store.movedAside()->reason, reason);
    if (reason == ProgressStore::MovedAside::Reason::NewerVersion)
        QCOMPARE(store.movedAside()->version, 7);
    QCOMPARE(store.movedAside()->to, file() + u".unreadable-1"_s);
    QFile aside(store.movedAside()->to);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);

    QVERIFY(store.record(u"小明"_s, sample(u"山"_s, LearningMode::Practice, {0, 0, 0}, false, 1)));
    SqliteFile db(file());
    QCOMPARE(db.value(u"PRAGMA user_version"_s), u"2"_s);
    QCOMPARE(db.value(u"SELECT count(*) FROM results"_s), u"1"_s);
}

void TestProgressStore::unwritableFolderReportedOnce()
{
    // A file where the folder should be: nothing can be made under it.
    QFile blocker(m_dir->filePath(u"data"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ProgressStore store(file());
    QStringList told;
    store.setProblemHandler([&told](const QString &problem) { told.append(problem); });
    QVERIFY(!store.isSaving());
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].contains(u"not saved"_s));
    store.record(sample(u"山"_s, LearningMode::Practice, {0, 1, 0}, false, 1));
    store.record(sample(u"山"_s, LearningMode::Dictation, {0, 0, 0}, false, 2));
    QCOMPARE(told.size(), 1);
    // The run still sees its own results.
    QCOMPARE(store.results(store.pupil()).size(), 2);
    QCOMPARE(store.progress(store.pupil()).value(u"山"_s).tries, 2);
    QVERIFY(!QFileInfo::exists(file()));
}

QTEST_GUILESS_MAIN(TestProgressStore)
#include "test_progress_store.moc"
