// A whole dictation without a window: strokes made from the stroke data's
// medians, drawn right, reversed, out of order or left out.
#include "DictationItems.h"
#include "DictationSession.h"
#include "StrokeLibrary.h"

#include <QTest>

using namespace tulvane;

namespace {

class HeardVoice : public SpeechService {
public:
    QList<Utterance> said;
    bool available() const override { return true; }
    QString unavailableReason() const override { return {}; }
    void say(const QList<Utterance> &utterances, std::function<void()> done) override
    {
        said << utterances;
        if (done)
            done();
    }
    void stop() override {}
};

class KeptResults : public ResultSink {
public:
    QList<CharacterResult> kept;
    void record(const CharacterResult &result) override { kept << result; }
};

// The medians straight from the stroke data, not from the session's items.
std::vector<std::vector<QPointF>> mediansOf(const QString &glyph)
{
    std::vector<std::vector<QPointF>> medians;
    const std::optional<CharacterStrokes> character = StrokeLibrary::builtIn().find(glyph.toUcs4().value(0));
    for (const Stroke &stroke : character.value().strokes)
        medians.push_back(stroke.median);
    return medians;
}

std::vector<QPointF> reversed(std::vector<QPointF> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

class TestDictation : public QObject {
    Q_OBJECT
private slots:
    void oneCharacter_data();
    void oneCharacter();
    void aWholeLessonToItsSummaryAndAgain();
    void aLessonOrTheLessonsUpToIt();
    void writtenSmallAndOffCentreFromMemory();
    void aHookLeftOutIsSaid();
};

// 山: 竖, 竖折, 竖. Each row draws strokes by a small script: "r0" the median
// of stroke 0, "b0" it reversed, "H" asks for a hint.
void TestDictation::oneCharacter_data()
{
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QList<int>>("outcomes");  // DictationSession::Stroke per entry; -1 for a hint
    QTest::addColumn<QList<int>>("mistakes");
    QTest::addColumn<bool>("hinted");
    using S = DictationSession::Stroke;
    const int kept = int(S::Kept), missed = int(S::Missed), hint = int(S::Hint);
    QTest::newRow("right") << QStringList{"r0", "r1", "r2"} << QList<int>{kept, kept, kept} << QList<int>{0, 0, 0} << false;
    QTest::newRow("reversed, then right")
        << QStringList{"b0", "r0", "r1", "r2"} << QList<int>{missed, kept, kept, kept} << QList<int>{1, 0, 0} << false;
    QTest::newRow("out of order")
        << QStringList{"r0", "r2", "r1", "r2"} << QList<int>{kept, missed, kept, kept} << QList<int>{0, 1, 0} << false;
    QTest::newRow("a stroke missing: the next is not taken for it")
        << QStringList{"r1", "r2", "r0", "r1", "r2"} << QList<int>{missed, missed, kept, kept, kept}
        << QList<int>{2, 0, 0} << false;
    QTest::newRow("three misses write the stroke")
        << QStringList{"b1", "r0", "b1", "b1", "b1", "r2"} << QList<int>{missed, kept, missed, missed, hint, kept}
        << QList<int>{1, 3, 0} << true;
    QTest::newRow("H writes the next stroke")
        << QStringList{"r0", "H", "r2"} << QList<int>{kept, -1, kept} << QList<int>{0, 0, 0} << true;
}

void TestDictation::oneCharacter()
{
    QFETCH(QStringList, drawn);
    QFETCH(QList<int>, outcomes);
    QFETCH(QList<int>, mistakes);
    QFETCH(bool, hinted);
    HeardVoice voice;
    KeptResults results;
    QDateTime now = QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);
    DictationSession session(dictationItems({QStringLiteral("山")}), voice, results, [&now] { return now; });
    session.start();
    const auto medians = mediansOf(QStringLiteral("山"));
    QCOMPARE(int(medians.size()), 3);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        QCOMPARE(session.step(), DictationSession::Step::Writing);
        now = now.addSecs(2);
        if (drawn[i] == QLatin1String("H")) {
            QCOMPARE(session.hint(), session.strokesWritten());
            continue;
        }
        const auto &median = medians[size_t(drawn[i].mid(1).toInt())];
        const auto outcome = session.strokeDrawn(drawn[i].startsWith(u'b') ? reversed(median) : median);
        QCOMPARE(int(outcome), outcomes[i]);
    }
    QCOMPARE(session.step(), DictationSession::Step::Answer);
    QCOMPARE(results.kept.size(), 1);
    const CharacterResult &result = results.kept[0];
    QCOMPARE(result.glyph, QStringLiteral("山"));
    QCOMPARE(result.mode, LearningMode::Dictation);
    QCOMPARE(result.mistakesPerStroke, mistakes);
    QCOMPARE(result.hinted, hinted);
    QCOMPARE(result.startedAt, QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC));
    QCOMPARE(result.duration, std::chrono::milliseconds(2000 * drawn.size()));
    // Strokes after the last are not judged.
    QCOMPARE(session.strokeDrawn(medians[0]), DictationSession::Stroke::Ignored);
}

void TestDictation::aWholeLessonToItsSummaryAndAgain()
{
    HeardVoice voice;
    KeptResults results;
    QList<DictationItem> items = dictationItems({QStringLiteral("山"), QStringLiteral("水"), QStringLiteral("火")});
    QCOMPARE(items.size(), 3);
    DictationSession session(items, voice, results);
    session.start();
    // Said as a teacher says it: the word, 的, the character.
    QCOMPARE(voice.said.size(), 1);
    QCOMPARE(voice.said[0].text, QStringLiteral("山水的山"));
    QCOMPARE(voice.said[0].syllables, (QStringList{"shan1", "shui3", "de5", "shan1"}));
    session.sayAgain();
    QCOMPARE(voice.said.size(), 2);

    // 山 right; 水 with its first stroke reversed once; 火 with a hint.
    for (const QString &glyph : {QStringLiteral("山"), QStringLiteral("水"), QStringLiteral("火")}) {
        QCOMPARE(session.item().glyph, glyph);
        const auto medians = mediansOf(glyph);
        for (size_t s = 0; s < medians.size(); ++s) {
            if (glyph == QStringLiteral("水") && s == 0)
                QCOMPARE(session.strokeDrawn(reversed(medians[s])), DictationSession::Stroke::Missed);
            if (glyph == QStringLiteral("火") && s == 1)
                QCOMPARE(session.hint(), 1);
            else
                QCOMPARE(session.strokeDrawn(medians[s]), DictationSession::Stroke::Kept);
        }
        QCOMPARE(session.step(), DictationSession::Step::Answer);
        session.next();
    }
    QCOMPARE(session.step(), DictationSession::Step::Summary);
    QCOMPARE(voice.said.last().text, QStringLiteral("火山的火"));
    QStringList summary;
    for (const CharacterResult &result : session.results())
        summary << summaryLine(result);
    QCOMPARE(summary, (QStringList{"山 一次写对", "水 错1次", "火 提示"}));
    QCOMPARE(results.kept.size(), 3);

    // Again with those not right at the first try.
    QVERIFY(session.repeatMissed());
    QCOMPARE(session.itemCount(), 2);
    QCOMPARE(session.item().glyph, QStringLiteral("水"));
    QCOMPARE(session.step(), DictationSession::Step::Writing);
    for (const QString &glyph : {QStringLiteral("水"), QStringLiteral("火")}) {
        for (const auto &median : mediansOf(glyph))
            session.strokeDrawn(median);
        session.next();
    }
    QCOMPARE(session.step(), DictationSession::Step::Summary);
    QVERIFY(!session.repeatMissed());
    QCOMPARE(results.kept.size(), 5);
}

void TestDictation::aLessonOrTheLessonsUpToIt()
{
    // The first lesson, the last, and all of them: each character once, with
    // a word that uses it.
    QCOMPARE(lessonDictation(0).size(), 0);
    QCOMPARE(lessonDictation(58).size(), 0);
    const QList<DictationItem> first = lessonDictation(1);
    QVERIFY(!first.isEmpty());
    QCOMPARE(first[0].glyph, QStringLiteral("一"));
    QCOMPARE(first[0].word, QStringLiteral("一个"));
    QVERIFY(!lessonDictation(57).isEmpty());
    const QList<DictationItem> all = lessonDictation(57, true);
    QCOMPARE(all.size(), 440);
    for (const DictationItem &item : all) {
        QVERIFY2(item.word.contains(item.glyph), qPrintable(item.glyph));
        QVERIFY(!item.medians.empty());
    }
}

// From memory on an empty grid a pupil writes smaller and off-centre: each
// stroke is judged where the pupil's own strokes put the character, unless
// the session is told to judge where the data has it.
void TestDictation::writtenSmallAndOffCentreFromMemory()
{
    HeardVoice voice;
    KeptResults results;
    const QPointF centre(512, 388);
    for (const auto frame : {PracticeSession::Frame::Own, PracticeSession::Frame::Data}) {
        DictationSession session(dictationItems({QStringLiteral("山"), QStringLiteral("目")}), voice, results);
        QCOMPARE(session.frame(), PracticeSession::Frame::Own);
        session.setFrame(frame);
        session.start();
        for (const QString &glyph : {QStringLiteral("山"), QStringLiteral("目")}) {
            for (auto median : mediansOf(glyph)) {
                for (QPointF &p : median)
                    p = centre + (p - centre) * 0.7 + QPointF(70, -80);
                if (session.strokeDrawn(median) != DictationSession::Stroke::Kept)
                    session.hint();
            }
            session.next();
        }
        QCOMPARE(session.step(), DictationSession::Step::Summary);
        QStringList summary;
        for (const CharacterResult &result : session.results())
            summary << summaryLine(result);
        if (frame == PracticeSession::Frame::Own)
            QCOMPARE(summary, (QStringList{"山 一次写对", "目 一次写对"}));
        else
            QVERIFY(!summary.contains(QStringLiteral("山 一次写对")));
    }
}

// 小's 竖钩 without its hook: wrong, and the pupil is told why.
void TestDictation::aHookLeftOutIsSaid()
{
    HeardVoice voice;
    KeptResults results;
    DictationSession session(dictationItems({QStringLiteral("小")}), voice, results);
    session.start();
    std::vector<QPointF> hook = mediansOf(QStringLiteral("小"))[0];
    // Its last point turns back up: the hook.
    QVERIFY(hook.size() >= 3 && hook.back().y() > hook[hook.size() - 2].y());
    std::vector<QPointF> straight = hook;
    while (straight.size() > 2 && straight.back().y() >= straight[straight.size() - 2].y())
        straight.pop_back();
    QCOMPARE(session.strokeDrawn(straight), DictationSession::Stroke::Missed);
    QCOMPARE(session.lastReason(), QStringLiteral("没有钩"));
    QCOMPARE(session.strokeDrawn(hook), DictationSession::Stroke::Kept);
    QVERIFY(session.lastReason().isEmpty());
}

QTEST_GUILESS_MAIN(TestDictation)
#include "test_dictation.moc"
