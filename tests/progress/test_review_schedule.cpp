// The review schedule (SM-2) and a character's state, worked out from
// results on a clock the test sets: intervals of 1, 6 and 6 × easiness days,
// lapses, practice, and "known" on two different days.

#include "CharacterProgress.h"
#include "ReviewSchedule.h"

#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime Day0(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

// One result: d days after Day0; "r" right at the first try, "m" one wrong
// stroke, "h" a hint, "x" four wrong strokes; mode from the upper case
// letter before it: P practice, D dictation, R review.
CharacterResult result(int day, QChar mode, QChar how)
{
    CharacterResult r;
    r.glyph = u"山"_s;
    r.mode = mode == u'P' ? LearningMode::Practice : mode == u'R' ? LearningMode::Review : LearningMode::Dictation;
    r.startedAt = Day0.addDays(day);
    r.duration = std::chrono::seconds(10);
    r.mistakesPerStroke = {0, how == u'm' ? 1 : how == u'x' ? 4 : 0, 0};
    r.hinted = how == u'h';
    return r;
}

// "0Dr 1Dr 7Dm" into results.
QList<CharacterResult> results(const QString &text)
{
    QList<CharacterResult> list;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts))
        list.append(result(item.chopped(2).toInt(), item.at(item.size() - 2), item.back()));
    return list;
}

} // namespace

class TestReviewSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void intervals_data();
    void intervals();
    void dueAtItsMoment();
    void state_data();
    void state();
    void mostWrongStrokes();
};

void TestReviewSchedule::intervals_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("intervalDays");
    QTest::addColumn<double>("easiness");
    QTest::addColumn<int>("lastDay");

    QTest::newRow("nothing") << QString() << 0 << 2.5 << -1;
    QTest::newRow("practised only: due the next day") << u"0Pr"_s << 1 << 2.5 << 0;
    QTest::newRow("practice after a schedule changes nothing") << u"0Dr 1Dr 3Px"_s << 6 << 2.7 << 1;
    QTest::newRow("first recall: 1 day") << u"0Dr"_s << 1 << 2.6 << 0;
    QTest::newRow("second: 6 days") << u"0Dr 1Dr"_s << 6 << 2.7 << 1;
    // 6 × 2.7 = 16.2: the interval uses the easiness before this answer.
    QTest::newRow("third: 6 x easiness") << u"0Dr 1Dr 7Dr"_s << 16 << 2.8 << 7;
    QTest::newRow("review counts as recall") << u"0Dr 1Rr 7Rr"_s << 16 << 2.8 << 7;
    // Grade 3: 2.5 + 0.1 - 2 × (0.08 + 2 × 0.02) = 2.36.
    QTest::newRow("a wrong stroke is a hard recall") << u"0Dm"_s << 1 << 2.36 << 0;
    // Grade 1: 2.7 + 0.1 - 4 × (0.08 + 4 × 0.02) = 2.16; the interval starts again.
    QTest::newRow("a hint is a lapse") << u"0Dr 1Dr 7Dh"_s << 1 << 2.16 << 7;
    QTest::newRow("too many mistakes are a lapse") << u"0Dr 1Dx"_s << 1 << 2.06 << 1;
    QTest::newRow("easiness stops at 1.3") << u"0Dh 1Dh 2Dh 3Dh 4Dh"_s << 1 << 1.3 << 4;
    QTest::newRow("after a lapse: 1 then 6 days") << u"0Dr 1Dh 2Dr 3Dr"_s << 6 << 2.26 << 3;
}

void TestReviewSchedule::intervals()
{
    QFETCH(QString, history);
    QFETCH(int, intervalDays);
    QFETCH(double, easiness);
    QFETCH(int, lastDay);

    const QList<CharacterResult> list = results(history);
    const ReviewSchedule schedule = ReviewSchedule::replay(list);
    QCOMPARE(schedule.intervalDays(), intervalDays);
    QCOMPARE(qRound(schedule.easiness() * 100), qRound(easiness * 100));
    if (lastDay < 0) {
        QVERIFY(!schedule.scheduled());
        QVERIFY(!schedule.isDue(Day0.addYears(10)));
        return;
    }
    // Due that many days after the end of the result that set it.
    QCOMPARE(schedule.due(), Day0.addDays(lastDay).addSecs(10).addDays(intervalDays));
}

void TestReviewSchedule::dueAtItsMoment()
{
    const ReviewSchedule schedule = ReviewSchedule::replay(results(u"0Dr 1Dr"_s));
    const QDateTime due = Day0.addDays(7).addSecs(10);
    QVERIFY(!schedule.isDue(due.addMSecs(-1)));
    QVERIFY(schedule.isDue(due));
    QVERIFY(schedule.isDue(due.addYears(1)));
}

void TestReviewSchedule::state_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<CharacterState>("state");

    QTest::newRow("never tried") << QString() << CharacterState::NotTried;
    QTest::newRow("practised right, twice") << u"0Pr 1Pr"_s << CharacterState::Learning;
    QTest::newRow("dictated right once") << u"0Dr"_s << CharacterState::Learning;
    QTest::newRow("dictated right twice the same day") << u"0Dr 0Dr"_s << CharacterState::Learning;
    QTest::newRow("dictated right on two days") << u"0Dr 3Dr"_s << CharacterState::Known;
    QTest::newRow("review and dictation on two days") << u"0Dr 2Dm 5Rr"_s << CharacterState::Known;
    QTest::newRow("a hint does not count") << u"0Dr 3Dh"_s << CharacterState::Learning;
    QTest::newRow("one wrong stroke does not count") << u"0Dm 3Dr"_s << CharacterState::Learning;
}

void TestReviewSchedule::state()
{
    QFETCH(QString, history);
    QFETCH(CharacterState, state);
    const QList<CharacterResult> list = results(history);
    const CharacterProgress progress = CharacterProgress::of(u"山"_s, list);
    QCOMPARE(progress.state, state);
    QCOMPARE(progress.tries, list.size());
}

void TestReviewSchedule::mostWrongStrokes()
{
    CharacterResult a = result(0, u'D', u'r');
    a.mistakesPerStroke = {1, 0, 3};
    CharacterResult b = result(1, u'D', u'r');
    b.mistakesPerStroke = {1, 0, 0, 2};  // a longer record of the character
    const CharacterProgress progress = CharacterProgress::of(u"山"_s, QList{a, b});
    QCOMPARE(progress.mistakesPerStroke, (QList<int>{2, 0, 3, 2}));
    QCOMPARE(progress.mostWrongStrokes(3), (QList<int>{2, 0, 3}));
    QCOMPARE(progress.mostWrongStrokes(1), (QList<int>{2}));
    QCOMPARE(progress.mostWrongStrokes(9), (QList<int>{2, 0, 3}));  // never a stroke without mistakes
    QCOMPARE(CharacterProgress::of(u"山"_s, results(u"0Dr"_s)).mostWrongStrokes(3), QList<int>());
}

QTEST_GUILESS_MAIN(TestReviewSchedule)
#include "test_review_schedule.moc"
