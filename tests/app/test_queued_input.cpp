// Input that queues up while a character is written never plays characters
// inside one another, however much of it there is. This test runs with a
// 1 MB stack (tests/app/CMakeLists.txt), where a few hundred characters
// played inside each other's pauses used to overflow it.

#include "CharacterHub.h"
#include "Form1Harness.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace std::chrono_literals;

namespace {

constexpr int Clicks = 10000;

// Queues clicks on a control, as a child's clicks queue up while a slow
// character is written.
void queueClicks(QWidget *control, int count)
{
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    for (int i = 0; i < count; ++i) {
        QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
    }
}

} // namespace

class TestQueuedInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queuedClicksComeToOneMoreCharacter_data();
    void queuedClicksComeToOneMoreCharacter();
    void stopBehindTheClicksActsWhenTheCharacterEnds_data();
    void stopBehindTheClicksActsWhenTheCharacterEnds();

private:
    void addPaceColumn();
};

void TestQueuedInput::addPaceColumn()
{
    // Unpaced, the clicks wait in the event queue until the pause, where they
    // used to play one character each, Stop waiting behind them all. Paced,
    // the strokes handle events once per frame and hold the clicks back
    // there; played as they came, each used to run inside the one before and
    // the stack overflowed.
    QTest::addColumn<int>("probeCostNs");
    QTest::newRow("queued until the pause") << 0;
    QTest::newRow("held back during the strokes") << 300;
}

void TestQueuedInput::queuedClicksComeToOneMoreCharacter_data()
{
    addPaceColumn();
}

void TestQueuedInput::queuedClicksComeToOneMoreCharacter()
{
    QFETCH(int, probeCostNs);
    Form1Harness h(2ms, 5ms, std::chrono::nanoseconds(probeCostNs));
    h.click("Option2");  // lesson 1: tile 2 is 三
    QStringList started;
    QList<quintptr> depth;  // where on the stack each character began
    connect(&h.form->hub(), &CharacterHub::characterStarted, h.form.get(), [&](const CharacterScript &script) {
        const char here = 0;
        depth << reinterpret_cast<quintptr>(&here);
        started << script.Glyph;
        if (started.size() == 1)
            queueClicks(h.form->controls().tiles[1], Clicks);
    });
    h.clickTile(1);
    QCOMPARE(started, (QStringList{QStringLiteral("一"), QStringLiteral("三")}));
    QCOMPARE(depth.at(1), depth.at(0));  // one after the other, not inside
    QVERIFY(!h.form->demonstration().playing());
    QCOMPARE(h.child<QPushButton>("Command2")->text(), QStringLiteral("停止"));
}

void TestQueuedInput::stopBehindTheClicksActsWhenTheCharacterEnds_data()
{
    addPaceColumn();
}

void TestQueuedInput::stopBehindTheClicksActsWhenTheCharacterEnds()
{
    QFETCH(int, probeCostNs);
    Form1Harness h(10s, 5ms, std::chrono::nanoseconds(probeCostNs));  // a pause far longer than the test
    h.click("Option2");
    QStringList started;
    connect(&h.form->hub(), &CharacterHub::characterStarted, h.form.get(), [&](const CharacterScript &script) {
        started << script.Glyph;
        if (started.size() == 1) {
            queueClicks(h.form->controls().tiles[1], Clicks);
            queueClicks(h.child("Command2"), 1);  // Stop, disabled while the strokes run
        }
    });
    h.clickTile(1);
    QCOMPARE(started, QStringList{QStringLiteral("一")});
    QVERIFY2(h.form->demonstration().pauseTicks() < 3, "the pause ran out instead of ending on Stop");
    QVERIFY(!h.form->pauseTimer().isActive());
    QVERIFY(h.child("Text7")->isVisible());  // Stop brought the start boxes back
}

QTEST_MAIN(TestQueuedInput)
#include "test_queued_input.moc"
