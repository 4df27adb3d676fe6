// The walk as the window runs it: its position displays, and its cursor
// through Start and the ticks up to the end of the last lesson.

#include "Panel.h"
#include "Walk.h"

#include <QGuiApplication>
#include <QTest>

using namespace tulvane;
using namespace std::chrono_literals;

namespace {

// The two displays as the window has them.
struct Displays {
    Panel volume{QSizeF(375, 375)};
    Panel lesson{QSizeF(735, 375)};
};

// A text printed alone on a fresh panel like the given one.
QImage printedAlone(const Panel &like, const QString &text)
{
    Panel panel(like.twipsSize());
    panel.clear();
    panel.print(text);
    return panel.image();
}

// A window that only keeps the start boxes: these tests drive the cursor by
// hand.
struct BoxesOnly final : WalkHost {
    QString lesson;
    QString volume;
    QString lessonBoxText() const override { return lesson; }
    void setLessonBoxText(const QString &text) override { lesson = text; }
    void setVolumeBoxText(const QString &text) override { volume = text; }
    bool mayTick() const override { return false; }
    void setBusy(bool) override {}
    void playLesson(int) override {}
    bool manualMode() const override { return false; }
};

} // namespace

class TestWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positionDisplay_data();
    void positionDisplay();
    void cursorGoesBackAfterTheLastLesson();
};

void TestWalk::positionDisplay_data()
{
    QTest::addColumn<QString>("lessonBox");  // the lesson box at Start, volume 1 or 2
    QTest::addColumn<QString>("volumeBox");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lesson");
    QTest::newRow("before any tick") << "01" << "1" << 0 << "1" << "-5";
    QTest::newRow("unit 1") << "01" << "1" << 1 << "1" << "01";
    QTest::newRow("unit 5") << "01" << "1" << 5 << "1" << "05";
    QTest::newRow("lesson 7") << "7" << "1" << 1 << "1" << " 7";
    QTest::newRow("lesson 18") << "18" << "1" << 1 << "1" << " 18";
    QTest::newRow("volume 2 unit 1") << "01" << "2" << 1 << "2" << "01";
    QTest::newRow("volume 2 unit 4") << "04" << "2" << 1 << "2" << "04";
    QTest::newRow("volume 2 lesson 1") << "1" << "2" << 1 << "2" << " 1";
    QTest::newRow("last") << "30" << "2" << 1 << "2" << " 30";
}

// The displays are cleared, then the position is printed at their corner.
void TestWalk::positionDisplay()
{
    QFETCH(QString, lessonBox);
    QFETCH(QString, volumeBox);
    QFETCH(int, ticks);
    QFETCH(QString, volume);
    QFETCH(QString, lesson);
    Displays displays;
    displays.lesson.print(QStringLiteral("88"));  // left from before: cleared
    BoxesOnly boxes;
    Walk walk({displays.volume, displays.lesson}, boxes, 1500ms);
    if (ticks > 0) {
        QString box = walk.start(volumeBox, lessonBox);
        for (int i = 0; i < ticks; ++i)
            box = walk.tick(box).lessonText;
    }
    walk.showPosition();
    QCOMPARE(displays.volume.image(), printedAlone(displays.volume, volume));
    QCOMPARE(displays.lesson.image(), printedAlone(displays.lesson, lesson));
}

void TestWalk::cursorGoesBackAfterTheLastLesson()
{
    Displays displays;
    BoxesOnly boxes;
    Walk walk({displays.volume, displays.lesson}, boxes, 1500ms);
    QCOMPARE(walk.timer().interval(), 1500);
    QString box = walk.start(QStringLiteral("2"), QStringLiteral("30"));
    const WalkTick last = walk.tick(box);
    QCOMPARE(last.lessonRun.value_or(0), 57);
    QVERIFY(!Walk::ended(last));
    QCOMPARE(walk.cursor(), 52.0);
    const WalkTick past = walk.tick(last.lessonText);
    QVERIFY(Walk::ended(past));
    QVERIFY(!past.lessonRun);
    QCOMPARE(walk.cursor(), -5.0);
}

QTEST_MAIN(TestWalk)
#include "test_walk.moc"
