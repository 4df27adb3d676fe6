// Tests of the stroke judge and the practice round, on the stroke data of
// real characters: the median itself and a shaky copy of it pass; the median
// backwards, another stroke's median, the median moved aside and a dab for a
// long stroke fail.

#include "PracticeSession.h"
#include "StrokeJudge.h"
#include "StrokeLibrary.h"

#include <QLineF>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double Em = 1024;
using Path = std::vector<QPointF>;

std::vector<Path> mediansOf(const QString &character)
{
    std::vector<Path> result;
    const auto found = StrokeLibrary::builtIn().find(character.toUcs4().value(0));
    if (found) {
        for (const Stroke &stroke : found->strokes)
            result.push_back(stroke.median);
    }
    return result;
}

double lengthOf(const Path &path)
{
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += QLineF(path[i - 1], path[i]).length();
    return length;
}

// The path as a mouse would report it: a point every 2 % of the em, each
// moved by up to `jitter` of the em in x and y.
Path shaky(const Path &path, double jitter, quint32 seed)
{
    QRandomGenerator random(seed);
    Path out;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QLineF segment(path[i - 1], path[i]);
        const int steps = std::max(1, static_cast<int>(segment.length() / (0.02 * Em)));
        for (int k = 0; k < steps; ++k) {
            const QPointF p = segment.pointAt(static_cast<double>(k) / steps);
            out.emplace_back(p.x() + (random.generateDouble() * 2 - 1) * jitter * Em,
                             p.y() + (random.generateDouble() * 2 - 1) * jitter * Em);
        }
    }
    out.push_back(path.back());
    return out;
}

Path moved(Path path, QPointF by)
{
    for (QPointF &p : path)
        p += by;
    return path;
}

// A dab: a stroke of 3 % of the em at the median's start, in its direction.
Path dab(const Path &median)
{
    const QLineF chord(median.front(), median.back());
    return {median.front(), chord.pointAt(0.03 * Em / chord.length())};
}

const QStringList Characters = {u"山"_s, u"三"_s, u"水"_s, u"我"_s, u"口"_s, u"十"_s, u"女"_s, u"小"_s, u"九"_s, u"飞"_s};

enum class Case { Median, Jittered, Reversed, OtherStroke, MovedRight, MovedDown, Dab };

} // namespace

Q_DECLARE_METATYPE(Case)

class TestStrokeJudge : public QObject {
    Q_OBJECT

private slots:
    void judgesRealStrokes_data();
    void judgesRealStrokes();
    void clickIsNoStroke();
    void sessionCountsMistakesAndHints();
    void endMessageNamesTheMistakes();
};

void TestStrokeJudge::judgesRealStrokes_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<Case>("kind");
    QTest::addColumn<bool>("accepted");
    for (const QString &c : Characters) {
        const QByteArray name = c.toUtf8();
        QTest::newRow((name + " median").constData()) << c << Case::Median << true;
        QTest::newRow((name + " jittered 3%").constData()) << c << Case::Jittered << true;
        QTest::newRow((name + " reversed").constData()) << c << Case::Reversed << false;
        QTest::newRow((name + " another stroke").constData()) << c << Case::OtherStroke << false;
        QTest::newRow((name + " moved right 25%").constData()) << c << Case::MovedRight << false;
        QTest::newRow((name + " moved down 25%").constData()) << c << Case::MovedDown << false;
        QTest::newRow((name + " dab for a long stroke").constData()) << c << Case::Dab << false;
    }
}

void TestStrokeJudge::judgesRealStrokes()
{
    QFETCH(QString, character);
    QFETCH(Case, kind);
    QFETCH(bool, accepted);
    const std::vector<Path> medians = mediansOf(character);
    QVERIFY(!medians.empty());
    const StrokeJudge judge;
    int judged = 0;
    for (std::size_t i = 0; i < medians.size(); ++i) {
        const Path &median = medians[i];
        std::vector<Path> attempts;
        switch (kind) {
        case Case::Median:
            attempts = {median};
            break;
        case Case::Jittered:
            for (quint32 seed = 1; seed <= 5; ++seed)
                attempts.push_back(shaky(median, 0.03, seed + 100 * static_cast<quint32>(i)));
            break;
        case Case::Reversed:
            attempts = {Path(median.rbegin(), median.rend())};
            break;
        case Case::OtherStroke:
            for (std::size_t j = 0; j < medians.size(); ++j) {
                if (j != i)
                    attempts.push_back(medians[j]);
            }
            break;
        case Case::MovedRight:
            attempts = {moved(median, {0.25 * Em, 0})};
            break;
        case Case::MovedDown:
            attempts = {moved(median, {0, -0.25 * Em})};  // the data's y grows upwards
            break;
        case Case::Dab:
            if (lengthOf(median) >= 0.25 * Em)
                attempts = {dab(median)};
            break;
        }
        for (const Path &attempt : attempts) {
            const StrokeVerdict verdict = judge.judge(attempt, median);
            QVERIFY2((verdict == StrokeVerdict::Accepted) == accepted,
                     qPrintable(u"stroke %1, verdict %2"_s.arg(i + 1).arg(static_cast<int>(verdict))));
            ++judged;
        }
    }
    QVERIFY(judged > 0);  // every row judged at least one attempt
}

void TestStrokeJudge::clickIsNoStroke()
{
    const StrokeJudge judge;
    const Path median = mediansOf(u"一"_s).front();
    const QPointF start = median.front();
    QCOMPARE(judge.judge(Path{start}, median), StrokeVerdict::NoStroke);
    QCOMPARE(judge.judge(Path{start, start, start}, median), StrokeVerdict::NoStroke);
    QCOMPARE(judge.judge(Path{}, median), StrokeVerdict::NoStroke);
}

void TestStrokeJudge::sessionCountsMistakesAndHints()
{
    const std::vector<Path> medians = mediansOf(u"山"_s);
    QCOMPARE(medians.size(), std::size_t(3));
    PracticeSession session(medians);
    using O = PracticeSession::Outcome;

    // Stroke 1 right at once; a click is ignored.
    QCOMPARE(session.submit(Path{medians[0].front()}), O::Ignored);
    QCOMPARE(session.submit(medians[0]), O::Accepted);
    QCOMPARE(session.current(), 1);
    QVERIFY(!session.hinted());

    // Stroke 2: two misses (stroke 1 again, stroke 3), then right.
    QCOMPARE(session.submit(medians[0]), O::Missed);
    QCOMPARE(session.submit(medians[2]), O::Missed);
    QCOMPARE(session.missesOnCurrent(), 2);
    QCOMPARE(session.submit(medians[1]), O::Accepted);
    QCOMPARE(session.missesOnCurrent(), 0);

    // Stroke 3: the third miss shows it and moves on.
    const Path wrong(medians[2].rbegin(), medians[2].rend());
    QCOMPARE(session.submit(wrong), O::Missed);
    QCOMPARE(session.submit(wrong), O::Missed);
    QVERIFY(!session.finished());
    QCOMPARE(session.submit(wrong), O::Hint);
    QVERIFY(session.finished());
    QCOMPARE(session.mistakes(), 5);
    QCOMPARE(session.submit(medians[2]), O::Ignored);
    QCOMPARE(session.mistakes(), 5);
    QCOMPARE(session.mistakesPerStroke(), (std::vector<int>{0, 2, 3}));
    QVERIFY(session.hinted());
}

void TestStrokeJudge::endMessageNamesTheMistakes()
{
    QVERIFY(practiceEndMessage(3).contains(u'3'));
    QVERIFY(practiceEndMessage(12).contains(u"12"));
    QVERIFY(!practiceEndMessage(0).contains(u'0'));
    QVERIFY(practiceEndMessage(0) != practiceEndMessage(1));
}

QTEST_GUILESS_MAIN(TestStrokeJudge)
#include "test_stroke_judge.moc"
