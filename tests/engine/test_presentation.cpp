// Playing one character on plain panels: the guard, the pause and its ticks,
// what the panels show before and after the strokes, and the position display.

#include "CharacterScript.h"
#include "Demonstration.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "SharedState.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tulvane;
using namespace std::chrono_literals;

namespace {

class RecordingHost final : public DemonstrationHost {
public:
    QStringList calls;
    std::function<void()> onStrokesStarting;
    void setStopAndExitBusy(bool busy) override { calls << (busy ? QStringLiteral("busy") : QStringLiteral("restored")); }
    void showPositionDisplays() override { calls << QStringLiteral("displays"); }
    void strokesStarting() override
    {
        calls << QStringLiteral("strokes");
        if (onStrokesStarting)
            onStrokesStarting();
    }
    void strokesFinished() override { calls << QStringLiteral("strokes done"); }
};

QFont kaitiFont(qreal points)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(points);
    return font;
}

// 十: one bar and one post, a standard layout.
CharacterScript cross()
{
    CharacterScript s;
    s.Glyph = QStringLiteral("十");
    s.Pinyin = QStringLiteral("shi");
    s.ToneMark = QString(QChar(0x2032));
    s.WordGroup = QStringLiteral("十个，十人 ");
    s.StrokeCount = 2;
    s.GlyphFontSize = 200;
    s.ToneX = 2710;
    s.ToneY = 225;
    s.Sweeps = {{SweepPrimitive::SweepRight, {240, 1545, 1785, 1935}},
                {SweepPrimitive::SweepRight, {1785, 1470, 2055, 1695}},
                {SweepPrimitive::SweepRight, {2070, 1320, 3585, 1680}},
                {SweepPrimitive::SweepDown, {1680, 330, 2145, 3780}}};
    return s;
}

CharacterScript withGlyph(const QString &glyph)
{
    CharacterScript s = cross();
    s.Glyph = glyph;
    return s;
}

int countPixels(const QImage &image, int rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == static_cast<QRgb>(rgb);
    }
    return n;
}

struct Bench {
    SharedState state;
    QTimer pauseTimer;
    RecordingHost host;
    Pacer pacer{0ns};
    QFont windowFont = kaitiFont(9);
    Panel canvas{QSizeF(4095, 4095)};
    Panel pinyin{QSizeF(4095, 1335)};
    Panel strokeCount{QSizeF(615, 495)};
    Panel wordGroup{QSizeF(2535, 615)};
    Panel volume{QSizeF(375, 375)};
    Panel lesson{QSizeF(735, 375)};
    Demonstration demo{Stage{canvas, pinyin, strokeCount, wordGroup, windowFont},
                       Demonstration::Displays{volume, lesson}, state, pauseTimer, host, pacer};

    Bench()
    {
        pauseTimer.setInterval(1);
        canvas.setFont(kaitiFont(200.25));
        canvas.setLineStyle(Qt::DotLine);
        pinyin.setFont(kaitiFont(50.25));
        pinyin.setTextColour(SweptInk);
        strokeCount.setFont(kaitiFont(18));
        wordGroup.setFont(kaitiFont(24));
    }
};

} // namespace

class TestPresentation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nothingIsPlayedWhileThePauseTimerIsDisabled();
    void theGlyphIsStampedBlackThenFinishedInLightBlue();
    void thePauseEndsOnItsThirdTick();
    void disablingThePauseTimerEndsThePauseAtOnce();
    void aCharacterAskedForInAPausePlaysRightAfterIt();
    void onlyTheLatestWaitingCharacterPlays();
    void disablingThePauseTimerCancelsTheWaitingCharacter();
    void positionDisplay_data();
    void positionDisplay();
    void toneMarkCorner_data();
    void toneMarkCorner();
};

void TestPresentation::initTestCase()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("楷体_GB2312")), "the test fonts are set up");
}

void TestPresentation::nothingIsPlayedWhileThePauseTimerIsDisabled()
{
    Bench b;
    b.canvas.clear();
    const QImage before = b.canvas.image();
    QSignalSpy started(&b.demo, &Demonstration::characterStarted);
    b.demo.PlayScript(cross());
    QCOMPARE(b.canvas.image(), before);
    QVERIFY(b.host.calls.isEmpty());
    QCOMPARE(started.count(), 0);
    QVERIFY(!b.pauseTimer.isActive());
}

void TestPresentation::theGlyphIsStampedBlackThenFinishedInLightBlue()
{
    Bench b;
    int blackAtStart = 0;
    int greenAtStart = 0;
    b.host.onStrokesStarting = [&] {
        blackAtStart = countPixels(b.canvas.image(), StrokeInk);
        greenAtStart = countPixels(b.canvas.image(), GuideInk);
    };
    b.pauseTimer.start();
    b.demo.PlayScript(cross());

    QVERIFY2(blackAtStart > 1000, "the glyph is stamped in StrokeInk");
    QVERIFY2(greenAtStart > 500, "the guide grid lies over it");
    const QImage finished = b.canvas.image();
    QCOMPARE(countPixels(finished, StrokeInk), 0);
    QVERIFY(countPixels(finished, SweptInk) > blackAtStart / 2);
    // The dotted horizontal centre line runs across the whole canvas.
    int greenOnCentreLine = 0;
    for (double x = 0; x < 4095; x += 15)
        greenOnCentreLine += b.canvas.pixel(x, 2047.5) == GuideInk;
    QVERIFY2(greenOnCentreLine > 273 / 4, "a dotted line, not a solid one or none");
    QVERIFY(greenOnCentreLine < 273 * 3 / 4);
    QVERIFY(b.canvas.persistent());
    QVERIFY(b.pinyin.persistent());
    QCOMPARE(b.host.calls,
             (QStringList{QStringLiteral("busy"), QStringLiteral("displays"), QStringLiteral("strokes"), QStringLiteral("strokes done"), QStringLiteral("restored")}));
    // The staff lines of the pinyin panel, at a third and two thirds.
    QCOMPARE(b.pinyin.pixel(30, 445), GuideInk);
    QCOMPARE(b.pinyin.pixel(30, 890), GuideInk);
}

void TestPresentation::thePauseEndsOnItsThirdTick()
{
    Bench b;
    int ticks = 0;
    connect(&b.pauseTimer, &QTimer::timeout, &b.pauseTimer, [&] { ++ticks; });
    QSignalSpy done(&b.demo, &Demonstration::strokesDone);
    connect(&b.demo, &Demonstration::strokesDone, &b.demo, [&] { ticks = 0; });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(done.count(), 1);
    QCOMPARE(b.state.PauseTicks, 3);
    QCOMPARE(ticks, 3);
    QVERIFY2(b.pauseTimer.isActive(), "the pause timer keeps running after a pause");
}

void TestPresentation::disablingThePauseTimerEndsThePauseAtOnce()
{
    Bench b;
    b.pauseTimer.setInterval(10s);
    connect(&b.demo, &Demonstration::strokesDone, &b.demo,
            [&] { QTimer::singleShot(0, &b.pauseTimer, [&] { b.pauseTimer.stop(); }); });
    QElapsedTimer clock;
    clock.start();
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(b.state.PauseTicks, 0);
    QCOMPARE(countPixels(b.canvas.image(), StrokeInk), 0);  // the finished character stays
}

void TestPresentation::aCharacterAskedForInAPausePlaysRightAfterIt()
{
    Bench b;
    b.pauseTimer.setInterval(20);
    QStringList order;
    QList<quintptr> depth;  // where on the stack each character began
    connect(&b.demo, &Demonstration::characterStarted, &b.demo, [&](const QString &glyph) {
        const char here = 0;
        depth << reinterpret_cast<quintptr>(&here);
        order << glyph;
    });
    int ticksInFirstPause = -1;
    qsizetype startedWhenAsked = -1;
    connect(&b.demo, &Demonstration::strokesDone, &b.demo, [&] {
        if (order.size() != 1)
            return;
        QTimer::singleShot(0, &b.demo, [&] {
            ticksInFirstPause = b.state.PauseTicks;
            b.demo.PlayScript(withGlyph(QStringLiteral("丁")));
            startedWhenAsked = order.size();
        });
    });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, (QStringList{QStringLiteral("十"), QStringLiteral("丁")}));
    QCOMPARE(startedWhenAsked, 1);          // the request only waited
    QCOMPARE(depth.at(1), depth.at(0));     // played after the first, not inside it
    QVERIFY(ticksInFirstPause < 3);         // the first pause was cut short
    QVERIFY(b.state.PauseTicks >= 3);       // the second one ran its length
    QVERIFY(!b.demo.playing());
}

void TestPresentation::onlyTheLatestWaitingCharacterPlays()
{
    Bench b;
    QStringList order;
    connect(&b.demo, &Demonstration::characterStarted, &b.demo, [&](const QString &glyph) { order << glyph; });
    b.host.onStrokesStarting = [&] {
        // Asked for during the strokes.
        if (order.size() == 1) {
            for (const QString &glyph : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
                b.demo.PlayScript(withGlyph(glyph));
        }
    };
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, (QStringList{QStringLiteral("十"), QStringLiteral("丙")}));
}

void TestPresentation::disablingThePauseTimerCancelsTheWaitingCharacter()
{
    Bench b;
    b.pauseTimer.setInterval(10s);
    QStringList order;
    connect(&b.demo, &Demonstration::characterStarted, &b.demo, [&](const QString &glyph) { order << glyph; });
    connect(&b.demo, &Demonstration::strokesDone, &b.demo, [&] {
        QTimer::singleShot(0, &b.demo, [&] {
            b.demo.PlayScript(withGlyph(QStringLiteral("丁")));
            b.pauseTimer.stop();  // Stop, handled in the same turn
        });
    });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, QStringList{QStringLiteral("十")});
    QVERIFY(!b.demo.playing());
}

void TestPresentation::positionDisplay_data()
{
    QTest::addColumn<double>("cursor");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lesson");
    QTest::newRow("start -5") << -5.0 << "1" << "-5";
    QTest::newRow("unit 1") << -4.0 << "1" << "01";
    QTest::newRow("unit 5") << 0.0 << "1" << "05";
    QTest::newRow("lesson 7") << 7.0 << "1" << " 7";
    QTest::newRow("lesson 18") << 18.0 << "1" << " 18";
    QTest::newRow("volume 2 unit 1") << 19.0 << "2" << "01";
    QTest::newRow("volume 2 unit 4") << 22.0 << "2" << "04";
    QTest::newRow("volume 2 lesson 1") << 23.0 << "2" << " 1";
    QTest::newRow("last") << 52.0 << "2" << " 30";
}

void TestPresentation::positionDisplay()
{
    QFETCH(double, cursor);
    QFETCH(QString, volume);
    QFETCH(QString, lesson);
    const PositionTexts texts = positionDisplayTexts(cursor);
    QCOMPARE(texts.volume, volume);
    QCOMPARE(texts.lesson, lesson);

    // And on the displays themselves: cleared, then printed at the corner.
    Bench b;
    b.state.DemoCursor = cursor;
    Panel reference(QSizeF(735, 375));
    reference.clear();
    reference.print(lesson);
    b.demo.BeginDemonstration();
    QCOMPARE(b.lesson.image(), reference.image());
}

void TestPresentation::toneMarkCorner_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("toneX");
    QTest::addColumn<int>("toneY");
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("standard") << int(ScriptLayout::StandardLayout) << 2450 << 250 << QPointF(2120, -80);
    QTest::newRow("shifted") << int(ScriptLayout::ShiftedLayout) << 1845 << 255 << QPointF(1495, -75);
}

void TestPresentation::toneMarkCorner()
{
    QFETCH(int, layout);
    QFETCH(int, toneX);
    QFETCH(int, toneY);
    QFETCH(QPointF, corner);
    CharacterScript s = cross();
    s.Layout = static_cast<ScriptLayout>(layout);
    s.ToneX = static_cast<qint16>(toneX);
    s.ToneY = static_cast<qint16>(toneY);
    QCOMPARE(toneMarkPosition(s), corner);
}

QTEST_MAIN(TestPresentation)
#include "test_presentation.moc"
