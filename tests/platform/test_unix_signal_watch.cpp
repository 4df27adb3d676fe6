// Unix signals reach the program through its event loop, once; a second
// signal of the same kind gets the default action.

#include "UnixSignalWatch.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using tulvane::UnixSignalWatch;

class TestUnixSignalWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalsArriveThroughTheEventLoop_data();
    void signalsArriveThroughTheEventLoop();
    void previousHandlersComeBack();
};

namespace {

void (*handlerOf(int signalNumber))(int)
{
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

} // namespace

void TestUnixSignalWatch::signalsArriveThroughTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestUnixSignalWatch::signalsArriveThroughTheEventLoop()
{
    QFETCH(int, signalNumber);
    UnixSignalWatch watch({SIGTERM, SIGINT, SIGHUP});
    QVERIFY(watch.active());
    QSignalSpy received(&watch, &UnixSignalWatch::received);
    QVERIFY(handlerOf(signalNumber) != SIG_DFL);

    QCOMPARE(std::raise(signalNumber), 0);
    QCOMPARE(received.count(), 0);  // not from inside the handler
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
    // Reset by the first one: the next would end the process at once.
    QVERIFY(handlerOf(signalNumber) == SIG_DFL);
}

void TestUnixSignalWatch::previousHandlersComeBack()
{
    std::signal(SIGHUP, SIG_IGN);
    {
        UnixSignalWatch watch({SIGHUP});
        QVERIFY(handlerOf(SIGHUP) != SIG_IGN);
        UnixSignalWatch second({SIGTERM});
        QVERIFY2(!second.active(), "one watch at a time");
    }
    QVERIFY(handlerOf(SIGHUP) == SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

QTEST_MAIN(TestUnixSignalWatch)
#include "test_unix_signal_watch.moc"
