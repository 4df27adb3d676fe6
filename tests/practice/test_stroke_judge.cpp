// Tests of the stroke judge and the practice round, on the stroke data of
// real characters: the median itself, a shaky copy of it and one with a flick
// at its end pass; the median backwards, another stroke's median, the median
// moved aside, a dab for a long stroke, a hook left out or added fail, the
// hooks with their own reason. In the child's own frame a character drawn
// small and off-centre passes, and wrong strokes still fail.

#include "MedianWithoutHook.h"
#include "PracticeSession.h"
#include "StrokeJudge.h"
#include "StrokeLibrary.h"

#include <QLineF>
#include <QRandomGenerator>
#include <QTest>

#include <QtMath>

#include <algorithm>
#include <cmath>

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

QPointF turned(QPointF v, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return {v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a)};
}

QPointF unit(QPointF v)
{
    return v / std::hypot(v.x(), v.y());
}

// The median with `length` of the em added at its end, turned back by
// `degrees` from its last direction: a hook, or a flick when it is short.
Path withTail(Path median, double length, double degrees)
{
    const QPointF way = unit(median.back() - median[median.size() - 2]);
    median.push_back(median.back() + turned(way, degrees) * length * Em);
    return median;
}

// The data's names for the strokes that end in a hook, and for those a hook
// would turn into another stroke.
bool endsInHook(StrokeType type)
{
    return strokeTypeName(type).endsWith(u'钩');
}

bool straight(StrokeType type)
{
    return strokeTypeName(type) == u"横"_s || strokeTypeName(type) == u"竖"_s;
}

// A 横 or 竖 with a hook of `length` of the em at its end, turned back by
// `degrees` from the stroke's way.
Path withHook(Path median, double length, double degrees)
{
    const QPointF way = unit(median.back() - median.front());
    median.push_back(median.back() + turned(way, degrees) * length * Em);
    return median;
}

std::vector<JudgedStroke> judgedOf(const QString &character)
{
    std::vector<JudgedStroke> result;
    const auto found = StrokeLibrary::builtIn().find(character.toUcs4().value(0));
    if (found) {
        for (const Stroke &stroke : found->strokes)
            result.push_back({stroke.median, stroke.type});
    }
    return result;
}

// The median as the child places the character: `scale` of its size about
// the em's centre, then moved by `by` (in ems).
Path placed(Path path, double scale, QPointF by)
{
    const QPointF centre(Em / 2, StrokeDataAscender - Em / 2);
    for (QPointF &p : path)
        p = centre + (p - centre) * scale + by * Em;
    return path;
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

const QStringList Characters = {u"山"_s, u"三"_s, u"水"_s, u"我"_s, u"口"_s, u"十"_s, u"女"_s,
                                u"小"_s, u"九"_s, u"飞"_s, u"日"_s, u"目"_s, u"心"_s, u"看"_s};

enum class Case { Median, Jittered, Flick, Reversed, OtherStroke, MovedRight, MovedDown, Dab, HookLeftOut, HookAdded };

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(StrokeVerdict)

class TestStrokeJudge : public QObject {
    Q_OBJECT

private slots:
    void judgesRealStrokes_data();
    void judgesRealStrokes();
    void ownFrameTakesTheChildsSizeAndPlace_data();
    void ownFrameTakesTheChildsSizeAndPlace();
    void ownFrameStillRefusesWrongStrokes();
    void onlyTheHooksHaveAReason();
    void clickIsNoStroke();
    void sessionCountsMistakesAndHints();
    void endMessageNamesTheMistakes();
};

void TestStrokeJudge::judgesRealStrokes_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<Case>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<StrokeVerdict>("reason");  // what a rejection must say; Accepted for any
    using V = StrokeVerdict;
    for (const QString &c : Characters) {
        const QByteArray name = c.toUtf8();
        QTest::newRow((name + " median").constData()) << c << Case::Median << true << V::Accepted;
        QTest::newRow((name + " jittered 3%").constData()) << c << Case::Jittered << true << V::Accepted;
        QTest::newRow((name + " flick of 2% at the end").constData()) << c << Case::Flick << true << V::Accepted;
        QTest::newRow((name + " reversed").constData()) << c << Case::Reversed << false << V::Accepted;
        QTest::newRow((name + " another stroke").constData()) << c << Case::OtherStroke << false << V::Accepted;
        QTest::newRow((name + " moved right 25%").constData()) << c << Case::MovedRight << false << V::Accepted;
        QTest::newRow((name + " moved down 25%").constData()) << c << Case::MovedDown << false << V::Accepted;
        QTest::newRow((name + " dab for a long stroke").constData()) << c << Case::Dab << false << V::Accepted;
    }
    // 小, 水: 竖钩; 九: 横折弯钩; 飞: 横折斜钩; 我: 斜钩; 心: 卧钩.
    for (const QString &c : {u"小"_s, u"水"_s, u"九"_s, u"飞"_s, u"我"_s, u"心"_s})
        QTest::newRow((c.toUtf8() + " hook left out")) << c << Case::HookLeftOut << false << V::MissingHook;
    // The 竖 and 横 of 山, 口, 十, 三, 日 with a hook of 8% of the em.
    for (const QString &c : {u"山"_s, u"口"_s, u"十"_s, u"三"_s, u"日"_s})
        QTest::newRow((c.toUtf8() + " hook added")) << c << Case::HookAdded << false << V::ExtraHook;
}

void TestStrokeJudge::judgesRealStrokes()
{
    QFETCH(QString, character);
    QFETCH(Case, kind);
    QFETCH(bool, accepted);
    QFETCH(StrokeVerdict, reason);
    const std::vector<Path> medians = mediansOf(character);
    const std::vector<JudgedStroke> strokes = judgedOf(character);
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
        case Case::Flick:
            attempts = {withTail(median, 0.02, 150), withTail(median, 0.02, -150)};
            break;
        case Case::HookLeftOut:
            if (endsInHook(strokes[i].type) && !medianWithoutHook(median).empty())
                attempts = {medianWithoutHook(median)};
            break;
        case Case::HookAdded:
            if (straight(strokes[i].type))
                attempts = {withHook(median, 0.08, 145), withHook(median, 0.08, -145)};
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
            const StrokeVerdict verdict = judge.judge(attempt, strokes, static_cast<int>(i));
            QVERIFY2((verdict == StrokeVerdict::Accepted) == accepted,
                     qPrintable(u"stroke %1, verdict %2"_s.arg(i + 1).arg(static_cast<int>(verdict))));
            if (!accepted && reason != StrokeVerdict::Accepted)
                QCOMPARE(verdict, reason);
            ++judged;
        }
    }
    QVERIFY(judged > 0);  // every row judged at least one attempt
}

// A whole character written from memory: smaller or larger than the grid's
// and off-centre, every stroke shaky. In the child's own frame each stroke is
// right at the first try; where the data puts the character, some of a small
// one are not.
void TestStrokeJudge::ownFrameTakesTheChildsSizeAndPlace_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("by");
    QTest::newRow("山 at 70 %, up and left") << u"山"_s << 0.7 << QPointF(-0.08, 0.08);
    QTest::newRow("日 at 70 %, down and right") << u"日"_s << 0.7 << QPointF(0.08, -0.08);
    QTest::newRow("心 at 60 %, left") << u"心"_s << 0.6 << QPointF(-0.12, 0);
    QTest::newRow("看 at 70 %, down") << u"看"_s << 0.7 << QPointF(0, -0.1);
    QTest::newRow("我 at 50 %, the smallest, right") << u"我"_s << 0.5 << QPointF(0.12, 0);
    QTest::newRow("飞 at 120 %, the largest, down") << u"飞"_s << 1.2 << QPointF(0, -0.1);
    QTest::newRow("一, a single stroke, at 70 %, down") << u"一"_s << 0.7 << QPointF(0, -0.15);
}

void TestStrokeJudge::ownFrameTakesTheChildsSizeAndPlace()
{
    QFETCH(QString, character);
    QFETCH(double, scale);
    QFETCH(QPointF, by);
    const std::vector<JudgedStroke> strokes = judgedOf(character);
    QVERIFY(!strokes.empty());
    PracticeSession own(strokes, PracticeSession::Frame::Own);
    PracticeSession data(strokes, PracticeSession::Frame::Data);
    quint32 seed = 7;
    for (const JudgedStroke &stroke : strokes) {
        const Path drawn = shaky(placed(stroke.median, scale, by), 0.01, ++seed);
        QCOMPARE(own.submit(drawn), PracticeSession::Outcome::Accepted);
        data.submit(drawn);
        while (!data.finished() && data.current() < own.current())
            data.writeDue();
    }
    QVERIFY(own.finished());
    QCOMPARE(own.mistakes(), 0);
    if (scale <= 0.7 && strokes.size() > 1)
        QVERIFY(data.mistakes() > 0);
}

void TestStrokeJudge::ownFrameStillRefusesWrongStrokes()
{
    // 日 at 70 %, off-centre: its first stroke drawn right, then for the
    // second (横折) the first again, the third, the fourth and the second
    // reversed or moved 0.25 em; then the second right, and for the third
    // (the middle 横) the fourth, the stacked 横 below it.
    const std::vector<JudgedStroke> strokes = judgedOf(u"日"_s);
    QCOMPARE(strokes.size(), std::size_t(4));
    const auto child = [](const Path &median) { return placed(median, 0.7, {0.06, -0.06}); };
    PracticeSession session(strokes, PracticeSession::Frame::Own);
    QCOMPARE(session.submit(child(strokes[0].median)), PracticeSession::Outcome::Accepted);
    for (const Path &wrong : {strokes[0].median, strokes[2].median, strokes[3].median,
                              Path(strokes[1].median.rbegin(), strokes[1].median.rend()),
                              moved(strokes[1].median, {0.25 * Em, 0})}) {
        PracticeSession trial = session;
        QVERIFY(trial.submit(child(wrong)) != PracticeSession::Outcome::Accepted);
        QCOMPARE(trial.current(), 1);
    }
    QCOMPARE(session.submit(child(strokes[1].median)), PracticeSession::Outcome::Accepted);
    PracticeSession trial = session;
    QCOMPARE(trial.submit(child(strokes[3].median)), PracticeSession::Outcome::Missed);

    // Nor does the first stroke take any place or size: 口 at a third of
    // its size, or 一 drawn half an em away.
    PracticeSession tiny(judgedOf(u"口"_s), PracticeSession::Frame::Own);
    QCOMPARE(tiny.submit(placed(judgedOf(u"口"_s)[0].median, 0.3, {})), PracticeSession::Outcome::Missed);
    PracticeSession far(judgedOf(u"一"_s), PracticeSession::Frame::Own);
    QCOMPARE(far.submit(moved(judgedOf(u"一"_s)[0].median, {0, 0.5 * Em})), PracticeSession::Outcome::Missed);
}

void TestStrokeJudge::onlyTheHooksHaveAReason()
{
    QCOMPARE(verdictReason(StrokeVerdict::MissingHook), u"没有钩"_s);
    QCOMPARE(verdictReason(StrokeVerdict::ExtraHook), u"多了钩"_s);
    for (StrokeVerdict v : {StrokeVerdict::Accepted, StrokeVerdict::NoStroke, StrokeVerdict::StartTooFar,
                            StrokeVerdict::WrongDirection, StrokeVerdict::TooShort, StrokeVerdict::TooLong,
                            StrokeVerdict::OffPath, StrokeVerdict::OtherStroke})
        QVERIFY(verdictReason(v).isEmpty());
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
