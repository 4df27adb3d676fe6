// The current pupil's standing kept in memory, over a real SQLite file in a
// temporary folder: it follows each result at once, what it shows agrees with
// the file read again by a store of its own, pupils do not see each other's
// results, and the review list follows the schedule on a given clock.

#include "ProgressStore.h"
#include "PupilProgress.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime Day1 = QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC);

CharacterResult result(const QString &glyph, LearningMode mode, const QDateTime &at, QList<int> mistakes,
                       bool hinted = false)
{
    CharacterResult r;
    r.glyph = glyph;
    r.mode = mode;
    r.startedAt = at;
    r.duration = std::chrono::milliseconds(4200);
    r.mistakesPerStroke = std::move(mistakes);
    r.hinted = hinted;
    return r;
}

} // namespace

class TestPupilProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsEachResultAndAgreesWithTheFile();
    void pupilsKeepTheirOwnStanding();
    void dueCharactersFollowTheClock();
};

void TestPupilProgress::followsEachResultAndAgreesWithTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"progress.sqlite"_s);
    {
        ProgressStore store(path);
        QVERIFY(store.isSaving());
        PupilProgress progress(store);
        QCOMPARE(progress.pupil(), ProgressStore::defaultPupil());
        QStringList changed;
        progress.setChangeHandler([&changed](const QString &glyph) { changed.append(glyph); });

        struct Step {
            CharacterResult result;
            CharacterState after;
        };
        const QList<Step> steps{
            {result(u"山"_s, LearningMode::Practice, Day1, {0, 1, 0}), CharacterState::Learning},
            {result(u"山"_s, LearningMode::Dictation, Day1.addSecs(60), {0, 0, 0}), CharacterState::Learning},
            // Right at the first try again on the same day: still one day.
            {result(u"山"_s, LearningMode::Dictation, Day1.addSecs(120), {0, 0, 0}), CharacterState::Learning},
            {result(u"山"_s, LearningMode::Review, Day1.addDays(1), {0, 0, 0}), CharacterState::Known},
        };
        QCOMPARE(progress.state(u"山"_s), CharacterState::NotTried);
        for (const Step &step : steps) {
            progress.record(step.result);
            QCOMPARE(progress.state(u"山"_s), step.after);
            QCOMPARE(changed.takeLast(), u"山"_s);
        }
        progress.record(result(u"口"_s, LearningMode::Dictation, Day1, {1, 0, 4}, true));
        QCOMPARE(progress.state(u"口"_s), CharacterState::Learning);
        QCOMPARE(progress.state(u"水"_s), CharacterState::NotTried);
    }
    // Read again from the file by a store of its own.
    ProgressStore again(path);
    PupilProgress reread(again);
    QCOMPARE(reread.state(u"山"_s), CharacterState::Known);
    QCOMPARE(reread.state(u"口"_s), CharacterState::Learning);
    QCOMPARE(reread.progress().value(u"山"_s).tries, 4);
    QCOMPARE(again.results(ProgressStore::defaultPupil()).size(), 5);
}

void TestPupilProgress::pupilsKeepTheirOwnStanding()
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(u"progress.sqlite"_s));
    PupilProgress progress(store);
    int wholeChanges = 0;
    progress.setChangeHandler([&wholeChanges](const QString &glyph) { wholeChanges += glyph.isEmpty(); });

    progress.record(result(u"山"_s, LearningMode::Practice, Day1, {0, 0, 0}));
    QVERIFY(progress.setPupil(u"  小明 "_s));
    QCOMPARE(progress.pupil(), u"小明"_s);
    QCOMPARE(wholeChanges, 1);
    QCOMPARE(progress.state(u"山"_s), CharacterState::NotTried);
    progress.record(result(u"口"_s, LearningMode::Practice, Day1, {0, 0, 0}));

    // A name the store refuses changes nothing.
    QVERIFY(!progress.setPupil(QString()));
    QVERIFY(!progress.setPupil(QString(ProgressStore::LongestPupilName + 1, u'字')));
    QCOMPARE(progress.pupil(), u"小明"_s);
    QCOMPARE(wholeChanges, 1);

    QVERIFY(progress.setPupil(ProgressStore::defaultPupil()));
    QCOMPARE(progress.state(u"山"_s), CharacterState::Learning);
    QCOMPARE(progress.state(u"口"_s), CharacterState::NotTried);
    QCOMPARE(store.results(u"小明"_s).size(), 1);
    QCOMPARE(store.results(u"小明"_s).front().glyph, u"口"_s);
}

void TestPupilProgress::dueCharactersFollowTheClock()
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(u"progress.sqlite"_s));
    PupilProgress progress(store);
    QVERIFY(progress.dueCharacters(Day1).isEmpty());  // an empty store

    // A dictation with a hint: due one day later. A practice alone: due one
    // day after it. Right at the first try: due a day later too (SM-2's first
    // interval), but this one was written a day later.
    progress.record(result(u"山"_s, LearningMode::Dictation, Day1, {3, 0, 0}, true));
    progress.record(result(u"口"_s, LearningMode::Practice, Day1, {0, 0, 0}));
    progress.record(result(u"日"_s, LearningMode::Dictation, Day1.addDays(1), {0, 0, 0, 0}));

    QVERIFY(progress.dueCharacters(Day1.addSecs(3600)).isEmpty());
    QStringList due = progress.dueCharacters(Day1.addDays(1).addSecs(60));
    due.sort();
    QStringList expected{u"口"_s, u"山"_s};
    expected.sort();
    QCOMPARE(due, expected);
    QCOMPARE(progress.dueCharacters(Day1.addDays(2).addSecs(60)).size(), 3);
}

QTEST_GUILESS_MAIN(TestPupilProgress)
#include "test_pupil_progress.moc"
