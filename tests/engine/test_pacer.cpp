// The pacer: a frame once a frame's worth of animation time has been probed,
// however the probes are reported, a wait for the animation time spent, and
// the frame time taken from the screen's refresh rate where it is plausible.

#include "Pacer.h"

#include <QTest>

#include <limits>
#include <vector>

using namespace tulvane;
using namespace std::chrono_literals;
using std::chrono::nanoseconds;

class TestPacer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameTimeFor_data();
    void frameTimeFor();
    void framesFollowTheProbesReported();
    void eachFrameWaitsForTheAnimationTimeSpent();
};

void TestPacer::frameTimeFor_data()
{
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<qint64>("frameNs");

    QTest::newRow("60 Hz") << 60.0 << qint64(16666667);
    QTest::newRow("144 Hz") << 144.0 << qint64(6944444);
    QTest::newRow("30 Hz, the slowest taken") << 30.0 << qint64(33333333);
    QTest::newRow("240 Hz, the fastest taken") << 240.0 << qint64(4166667);
    QTest::newRow("unknown (0)") << 0.0 << qint64(16000000);
    QTest::newRow("too slow to be true") << 29.9 << qint64(16000000);
    QTest::newRow("too fast to be true") << 1000.0 << qint64(16000000);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(16000000);
}

void TestPacer::frameTimeFor()
{
    QFETCH(double, refreshRate);
    QFETCH(qint64, frameNs);
    QCOMPARE(Pacer::frameTimeFor(refreshRate).count(), frameNs);
}

void TestPacer::framesFollowTheProbesReported()
{
    // 1 ms a probe and 16 ms a frame: a frame every 16 probes' worth.
    Pacer pacer(1ms);
    pacer.setWait([](Pacer::Clock::time_point) {});
    int frames = 0;
    pacer.setFrameHandler([&frames] { ++frames; });

    pacer.begin();
    pacer.probed(10);
    QCOMPARE(frames, 0);
    pacer.probed(10);  // a whole column past the frame's worth
    QCOMPARE(frames, 1);
    for (int i = 0; i < 15; ++i)
        pacer.probed(1);
    QCOMPARE(frames, 1);
    pacer.probed(1);
    QCOMPARE(frames, 2);

    // A shorter frame time means frames after fewer probes.
    pacer.setFrameTime(4ms);
    pacer.probed(3);
    QCOMPARE(frames, 2);
    pacer.probed(1);
    QCOMPARE(frames, 3);

    // The last probes are shown when the strokes end; none are left over.
    pacer.probed(2);
    pacer.finish();
    QCOMPARE(frames, 4);
    pacer.finish();
    QCOMPARE(frames, 4);
}

void TestPacer::eachFrameWaitsForTheAnimationTimeSpent()
{
    // A second a probe: every report is a frame, and real time never catches
    // up with the animation in this test.
    Pacer pacer(1s);
    std::vector<Pacer::Clock::time_point> waits;
    pacer.setWait([&waits](Pacer::Clock::time_point until) { waits.push_back(until); });

    const auto before = Pacer::Clock::now();
    pacer.begin();
    const auto after = Pacer::Clock::now();
    pacer.probed(3);
    pacer.probed(2);

    QCOMPARE(waits.size(), std::size_t(2));
    QVERIFY(waits[0] >= before + 3s && waits[0] <= after + 3s);
    QCOMPARE(waits[1] - waits[0], nanoseconds(2s));
}

QTEST_GUILESS_MAIN(TestPacer)
#include "test_pacer.moc"
