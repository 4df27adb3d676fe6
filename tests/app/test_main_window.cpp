// The main window as a user meets it: its controls, the start-up sequence,
// the speed options, the information window, closing and Exit, and a burst of
// random input.

#include "CharacterHub.h"
#include "Form1Harness.h"
#include "InfoTexts.h"
#include "InfoWindow.h"
#include "PictureBox.h"
#include "ProgressLink.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Exercises the main window through Form1Harness, which records message boxes in boxes.shown and
// exit statuses in endings. The start-up sequence is tested on bare Form1 instances. Layout rows
// convert twips to pixels at 15 per pixel. Behaviour tests click controls by object name and, with
// stepped timers, advance the walk timer by hand. Several tests hook CharacterHub signals to close
// or exit at a chosen moment, then check that no further character starts and the canvas stays as
// it was.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void startsInAutomaticModeAtMediumSpeedWithStrides6And4();
    void speedOptionsSetBothStrides_data();
    void speedOptionsSetBothStrides();
    void helpWindowHidesAndRestoresTheMainWindowAndResetsStrides();
    void closingTheWindowEndsTheProgramWithStatus0();
    void closingDuringAPauseEndsAtOnceAndDrawsNothingMore();
    void closingDuringTheStrokesEndsRightAfterThem();
    void exitAsksAndEndsOnOk();
    void exitCancelledDuringAWalkLeavesItStopped();
    void randomInputLeavesTheWindowUsable();
    void tabGoesThroughTheControlsInTheLayoutsOrder();
    void whatTheFirstPictureLacksIsMadeRightAfterIt();
    void aClickBeforeTheFirstPaintFindsTheWindowWhole();
    void askingForAControlBeforeTheFirstPaintMakesTheWindowWhole();
};

// Each row gives a control's rectangle in twips relative to its parent, its shown text, and
// whether it is visible and enabled. Command1 at (6600, 120, 735, 375) must sit at pixel (440, 8)
// with size 49 × 25. A width of -1, as for Label14, skips the size check.
void TestMainWindow::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsRect");  // relative to the parent, in twips
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Start") << "Command1" << QRect(6600, 120, 735, 375) << "开始" << true << true;
    QTest::newRow("Stop") << "Command2" << QRect(6600, 600, 735, 375) << "停止" << true << true;
    QTest::newRow("Exit") << "Command6" << QRect(6600, 1080, 735, 375) << "退出" << true << true;
    QTest::newRow("About") << "Command3" << QRect(5760, 600, 735, 375) << "关于" << true << true;
    QTest::newRow("Help") << "Command10" << QRect(5760, 1080, 735, 375) << "帮助" << true << true;
    QTest::newRow("speed frame") << "Frame2" << QRect(3120, 0, 1215, 1335) << "速度选择" << true << true;
    QTest::newRow("fastest") << "Option6" << QRect(120, 960, 855, 255) << "最快" << true << true;
    QTest::newRow("manual") << "Option2" << QRect(120, 840, 975, 285) << "手动" << true << true;
    QTest::newRow("selector") << "Combo1" << QRect(480, 960, 2415, 300) << "" << false << true;
    QTest::newRow("lesson label") << "Picture5" << QRect(480, 960, 2415, 375) << "" << false << true;
    QTest::newRow("tile 1") << "Picture6" << QRect(0, 1560, 615, 615) << "" << false << true;
    QTest::newRow("tile 10") << "Picture17" << QRect(6480, 1560, 615, 615) << "" << false << true;
    QTest::newRow("tile 14") << "Picture21" << QRect(2040, 2640, 615, 615) << "" << false << true;
    QTest::newRow("tile hint") << "Label14" << QRect(0, 2280, -1, -1) << "用鼠标单击生字↑↓" << true << true;
    QTest::newRow("pinyin") << "Picture2" << QRect(3480, 2280, 4095, 1335) << "" << true << true;
    QTest::newRow("canvas") << "Picture1" << QRect(3480, 3600, 4095, 4095) << "" << true << true;
    QTest::newRow("info text") << "Text2" << QRect(0, 0, 4095, 4095) << "" << false << true;
    QTest::newRow("word group") << "Picture4" << QRect(240, 360, 2535, 615) << "" << true << true;
    QTest::newRow("stroke count") << "Picture3" << QRect(600, 360, 615, 495) << "" << true << true;
    QTest::newRow("query frame") << "Frame8" << QRect(240, 5880, 2775, 855) << "输入要演示的汉字" << true << false;
    QTest::newRow("query box") << "Text1" << QRect(240, 240, 1095, 495) << "" << true << false;
    QTest::newRow("query button") << "Command11" << QRect(1560, 240, 615, 375) << "确定" << true << false;
    QTest::newRow("start frame") << "Frame6" << QRect(240, 6960, 2895, 735) << "从哪一课开始自动演示" << true
                                 << true;
    // The volume and lesson boxes each share their rectangle with a hidden display picture, as
    // Combo1 does with Picture5; the exit test below sees Picture15 shown in Text7's place.
    QTest::newRow("volume box") << "Text9" << QRect(360, 240, 375, 375) << "1" << true << true;
    QTest::newRow("volume display") << "Picture22" << QRect(360, 240, 375, 375) << "" << false << true;
    QTest::newRow("lesson box") << "Text7" << QRect(1680, 240, 735, 375) << "01" << true << true;
    QTest::newRow("lesson display") << "Picture15" << QRect(1680, 240, 735, 375) << "" << false << true;
}

void TestMainWindow::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, twipsRect);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    Form1Harness h;
    QCOMPARE(h.form->size(), QSize(513, 516));  // client area 7695 × 7740 twips
    QWidget *control = h.child(name.toLatin1().constData());
    // Integer division by 15; every listed twip value is a multiple of 15, so nothing is lost.
    QCOMPARE(control->pos(), QPoint(twipsRect.x() / 15, twipsRect.y() / 15));
    if (twipsRect.width() > 0)
        QCOMPARE(control->size(), QSize(twipsRect.width() / 15, twipsRect.height() / 15));
    // isVisibleTo judges against the form, so controls hidden at start read false whether or not
    // the form itself is shown.
    QCOMPARE(control->isVisibleTo(h.form.get()), visible);
    QCOMPARE(control->isEnabled(), enabled);
    // Every control lies wholly inside the client area.
    const QRect onWindow(control->mapTo(h.form.get(), QPoint(0, 0)), control->size());
    QVERIFY2(h.form->rect().contains(onWindow), qPrintable(name));

    // Text is read by control class: button, group box, label or line edit. A control of any other
    // class yields an empty string, which its empty text column expects.
    QString shown;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        shown = frame->title();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *box = qobject_cast<QLineEdit *>(control))
        shown = box->text();
    QCOMPARE(shown, text);
}

void TestMainWindow::startsInAutomaticModeAtMediumSpeedWithStrides6And4()
{
    Form1Harness h;
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Tulvane（2.1） — 小朋友"));
    // The window stays on top, offers no minimise or maximise button, and cannot be resized, since
    // its minimum and maximum sizes are equal.
    QVERIFY(h.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!h.form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!h.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(h.form->minimumSize(), h.form->maximumSize());

    // Start-up strides are 6 and 4 even though Option4 is checked; clicking Option4 sets 5 and 3,
    // as the speed rows show.
    QCOMPARE(h.form->settings().strides().sweep, 6);
    QCOMPARE(h.form->settings().strides().scan, 4);
    QVERIFY(h.form->settings().automatic());
    QCOMPARE(h.form->walk().cursor(), -5.0);
    QVERIFY(h.child<QRadioButton>("Option4")->isChecked());
    QVERIFY(h.child<QRadioButton>("Option1")->isChecked());
    QVERIFY(h.boxes.shown.isEmpty());

    QComboBox *selector = h.child<QComboBox>("Combo1");
    // Items carry the volume prefix 第1册, but the current text shown lacks it.
    QCOMPARE(selector->count(), 57);
    QCOMPARE(selector->itemText(0), QStringLiteral("第1册看图读拼音识字1"));
    QCOMPARE(selector->currentText(), QStringLiteral("看图读拼音识字1"));

    QCOMPARE(h.form->demoTimer().objectName(), QStringLiteral("Timer1"));
    QCOMPARE(h.form->pauseTimer().objectName(), QStringLiteral("Timer2"));
    // Neither timer runs until something starts the demonstration.
    QVERIFY(!h.form->demoTimer().isActive());
    QVERIFY(!h.form->pauseTimer().isActive());
}

void TestMainWindow::speedOptionsSetBothStrides_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("sweep");
    QTest::addColumn<int>("scan");
    // Options are clicked in order; the strides follow the last click, and that option ends up
    // checked.
    QTest::newRow("slow") << QStringList{"Option3"} << 3 << 2;
    QTest::newRow("medium") << QStringList{"Option4"} << 5 << 3;
    QTest::newRow("fast") << QStringList{"Option5"} << 8 << 6;
    QTest::newRow("fastest") << QStringList{"Option6"} << 13 << 7;
    QTest::newRow("fastest then slow") << QStringList{"Option6", "Option3"} << 3 << 2;
}

void TestMainWindow::speedOptionsSetBothStrides()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, sweep);
    QFETCH(int, scan);
    Form1Harness h;
    for (const QString &name : clicks)
        h.click(name.toLatin1().constData());
    QCOMPARE(h.form->settings().strides().sweep, sweep);
    QCOMPARE(h.form->settings().strides().scan, scan);
    QVERIFY(h.child<QRadioButton>(clicks.last().toLatin1().constData())->isChecked());
}

void TestMainWindow::helpWindowHidesAndRestoresTheMainWindowAndResetsStrides()
{
    Form1Harness h;
    // Choosing Option6 first makes the reset to 6 and 4 visible when the info window closes.
    h.click("Option6");
    h.click("Command10");
    QVERIFY(!h.form->isVisible());
    InfoWindow &info = h.form->infoWindow();
    QVERIFY(info.isVisible());
    QCOMPARE(info.findChild<QLabel *>(QStringLiteral("Label1"))->text(), helpText());
    // While the info window is up, the button that opened it reads 稍候 and is disabled.
    QCOMPARE(h.child<QPushButton>("Command10")->text(), QStringLiteral("稍候"));
    QVERIFY(!h.child<QPushButton>("Command10")->isEnabled());

    info.close();
    QVERIFY(h.form->isVisible());
    QCOMPARE(h.form->settings().strides().sweep, 6);
    QCOMPARE(h.form->settings().strides().scan, 4);
    // The strides return to 6 and 4, yet Option6 stays checked.
    QVERIFY(h.child<QRadioButton>("Option6")->isChecked());
    QCOMPARE(h.child<QPushButton>("Command10")->text(), QStringLiteral("帮助"));
    QVERIFY(h.child<QPushButton>("Command10")->isEnabled());
    QCOMPARE(h.child<QPushButton>("Command3")->text(), QStringLiteral("关于"));
    // Hiding the main window for help does not end the program.
    QVERIFY(h.endings.isEmpty());

    h.click("Command3");
    QCOMPARE(info.findChild<QLabel *>(QStringLiteral("Label1"))->text(), aboutText());
    QCOMPARE(h.child<QPushButton>("Command3")->text(), QStringLiteral("稍候"));
    info.close();
    QCOMPARE(h.child<QPushButton>("Command3")->text(), QStringLiteral("关于"));
}

void TestMainWindow::closingTheWindowEndsTheProgramWithStatus0()
{
    Form1Harness h;
    // The window accepts the close, and the harness records exit status 0.
    QVERIFY(h.form->close());
    QCOMPARE(h.endings, QList<int>{0});
}

void TestMainWindow::closingDuringAPauseEndsAtOnceAndDrawsNothingMore()
{
    Form1Harness h(1000ms, 5ms, 0ns, steppedTimers);
    h.click("Option2");
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    // The close is queued with a zero-delay single shot from characterWritten, so it runs from the
    // event loop after the strokes, where the pause would go on.
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&h] { QTimer::singleShot(0, h.form.get(), [&h] { h.form->close(); }); });
    h.clickTile(1);
    QCOMPARE(h.endings, QList<int>{0});
    QCOMPARE(h.form->demonstration().pauseTicks(), 0);  // the pause went on no further
    const QImage finished = h.form->controls().writingCanvas->panel().image();
    // After the ending, started stays at one and the canvas keeps the finished image.
    h.clickTile(2);  // a click that still arrives is played no more
    QCOMPARE(started.count(), 1);
    QCOMPARE(h.form->controls().writingCanvas->panel().image(), finished);
    QVERIFY(!h.form->isVisible());
}

void TestMainWindow::closingDuringTheStrokesEndsRightAfterThem()
{
    // Paced strokes push frames, during which a close from the window system
    // is handled; the strokes then finish unpaced and the program ends. The
    // pacer's waits are recorded, not spent, and a probe costs a whole second
    // of animation time, so that every frame would wait: the close arrives
    // during the first wait, and each wait notes whether the window was still
    // shown.
    std::function<void()> onWait;
    // Stepped timers again, with the pacer's wait replaced by a call to onWait, so each wait of
    // the paced strokes runs the hook instead of sleeping.
    Form1Harness h(1000ms, 5ms, 1s, [&](Form1Options &options) {
        steppedTimers(options);
        options.pacerWait = [&](Pacer::Clock::time_point) { onWait(); };
    });
    QList<bool> waitsWhileShown;
    // The first wait posts a close event. Every wait records whether the form was still visible,
    // so the list shows how many waits came before and after the close.
    onWait = [&] {
        if (waitsWhileShown.isEmpty())
            QCoreApplication::postEvent(h.form.get(), new QCloseEvent);
        waitsWhileShown.append(h.form->isVisible());
    };
    h.click("Option2");
    QList<QString> events;
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&events, &h] { events.append(QStringLiteral("strokes done, ended %1").arg(h.endings.size())); });
    h.clickTile(4);  // 七
    QCOMPARE(h.endings, QList<int>{0});
    QCOMPARE(events, QList<QString>{QStringLiteral("strokes done, ended 1")});
    QCOMPARE(h.form->demonstration().pauseTicks(), 0);  // no pause after them
    // One wait before the close, none after it.
    QCOMPARE(waitsWhileShown, QList<bool>{true});
}

void TestMainWindow::exitAsksAndEndsOnOk()
{
    Form1Harness h;
    // The fake answers the confirmation with OK.
    h.boxes.confirmAnswer = true;
    h.click("Command6");
    QCOMPARE(h.boxes.shown.size(), 1);
    QCOMPARE(h.boxes.shown[0].kind, QStringLiteral("confirm"));
    QCOMPARE(h.boxes.shown[0].title, QStringLiteral("退出确认"));
    QCOMPARE(h.boxes.shown[0].text, QStringLiteral("真的要退出吗？"));
    QCOMPARE(h.endings, QList<int>{0});
}

void TestMainWindow::exitCancelledDuringAWalkLeavesItStopped()
{
    Form1Harness h(2ms, 5ms, 0ns, steppedTimers);
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    // Exit is clicked from a zero-delay single shot once 三 is written, so the confirmation comes
    // between characters while the walk runs. confirmAnswer is left unset, and no ending follows.
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(), [&h](const CharacterScript &script) {
        if (script.Glyph == QStringLiteral("三"))
            QTimer::singleShot(0, h.form.get(), [&h] { h.click("Command6"); });
    });
    h.click("Command1");
    h.form->demoTimer().step();  // lesson 1
    QVERIFY(!h.boxes.shown.isEmpty());
    // After the refused exit, both the walk and the pause timer are stopped.
    QVERIFY(!h.form->demoTimer().isActive());
    QVERIFY(!h.form->pauseTimer().isActive());
    const int played = started.count();
    h.form->demoTimer().step(10);  // ten walk intervals: nothing more may start
    QCOMPARE(started.count(), played);
    QCOMPARE(played, 2);  // 一 and 三; the rest of lesson 1 was skipped
    QVERIFY(h.endings.isEmpty());
    // The frame keeps showing the position until Stop brings the boxes back.
    QVERIFY(h.child("Picture15")->isVisible());
    QVERIFY(!h.child("Text7")->isVisible());
    h.click("Command2");
    QVERIFY(h.child("Text7")->isVisible());
    // Stop brings back the lesson box showing 01, the first lesson.
    QCOMPARE(h.child<QLineEdit>("Text7")->text(), QStringLiteral("01"));
}

void TestMainWindow::randomInputLeavesTheWindowUsable()
{
    Form1Harness h(1ms, 3ms);
    // The fixed seed yields the same 400 delays on every run, and each action seeds its own
    // generator with its index, so the whole sequence repeats exactly.
    QRandomGenerator random(20261212);
    const QStringList buttons{"Command1", "Command2", "Command6", "Command3", "Command10", "Command11",
                              "Option1",  "Option2",  "Option3",  "Option4",  "Option5",   "Option6"};
    const QStringList typed{"山", "小", "早", "a", "1", "", "北", "土"};
    QComboBox *selector = h.child<QComboBox>("Combo1");
    int done = 0;
    constexpr int Actions = 400;
    for (int i = 0; i < Actions; ++i) {
        // Spread the input over time so that much of it lands inside the
        // pauses and runs nested there.
        QTimer::singleShot(random.bounded(600), h.form.get(), [&, i] {
            QRandomGenerator r(i);
            // Six kinds of action: a button, a tile, a lesson choice, typing into the query or
            // lesson box, typing a volume digit, or closing the info window.
            switch (r.bounded(6)) {
            case 0:
                h.click(buttons.at(r.bounded(buttons.size())).toLatin1().constData());
                break;
            case 1:
                // bounded's upper limit is exclusive, so tiles 1 to 14.
                h.clickTile(r.bounded(1, 15));
                break;
            case 2: {
                // From -1 to count - 1; -1 enters text that names no lesson.
                const int index = r.bounded(-1, selector->count());
                if (index < 0)
                    selector->setEditText(QStringLiteral("不是课文"));
                else
                    h.chooseLesson(selector->itemText(index));
                break;
            }
            case 3: {
                QLineEdit *box = h.child<QLineEdit>(r.bounded(2) ? "Text1" : "Text7");
                QTest::mouseClick(box, Qt::LeftButton);
                Form1Harness::type(box, typed.at(r.bounded(typed.size())));
                break;
            }
            case 4:
                QTest::mouseClick(h.child("Text9"), Qt::LeftButton);
                Form1Harness::type(h.child("Text9"), QString::number(r.bounded(10)));
                break;
            case 5:
                if (h.form->infoWindow().isVisible())
                    h.form->infoWindow().close();
                break;
            }
            ++done;
        });
    }
    // Allows up to a minute, since actions nested inside pauses can hold up the rest.
    QTRY_COMPARE_WITH_TIMEOUT(done, Actions, 60000);
    // The window is brought back to a known state before checking: info window closed, main window
    // shown, the walk stopped and its strokes finished.
    if (h.form->infoWindow().isVisible())
        h.form->infoWindow().close();
    QTRY_VERIFY(h.form->isVisible());
    h.click("Command2");
    QTRY_VERIFY_WITH_TIMEOUT(!h.form->demonstration().strokesRunning(), 10000);

    QPushButton *stop = h.child<QPushButton>("Command2");
    QPushButton *exit = h.child<QPushButton>("Command6");
    // Stop and Exit must show their normal labels and be enabled again, with no ending and all 57
    // lessons still listed.
    QTRY_COMPARE(stop->text(), QStringLiteral("停止"));
    QVERIFY(stop->isEnabled());
    QCOMPARE(exit->text(), QStringLiteral("退出"));
    QVERIFY(exit->isEnabled());
    QVERIFY(h.endings.isEmpty());
    QCOMPARE(selector->count(), 57);
}

namespace {

// Counts the paint events a widget gets.
class PaintCount final : public QObject {
public:
    // The filter only counts, and eventFilter returns false, so each paint still reaches the
    // widget.
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A window as the program makes it, without the harness's help.
std::unique_ptr<Form1> bareWindow(FakeMessageBoxes &boxes, const QTemporaryDir &folder)
{
    // Stepped timers, no probe cost, and a progress file inside the given folder. The exit
    // callback discards its status.
    Form1Options options;
    options.steppedTimers = true;
    options.probeCost = 0ns;
    options.progress.file = folder.filePath(QStringLiteral("progress.sqlite"));
    return std::make_unique<Form1>(boxes, [](int) {}, options);
}

} // namespace

void TestMainWindow::whatTheFirstPictureLacksIsMadeRightAfterIt()
{
    QTemporaryDir folder;
    FakeMessageBoxes boxes;
    const std::unique_ptr<Form1> form = bareWindow(boxes, folder);
    PaintCount painted(*form);
    QSignalSpy completed(form.get(), &Form1::completed);
    int paintsBefore = -1;
    // Records how many paints had arrived when completed fired; a positive count shows completion
    // came after painting.
    connect(form.get(), &Form1::completed, form.get(), [&] { paintsBefore = painted.paints; });
    form->show();
    // Only what the first picture shows exists before it; the title already
    // names the pupil.
    QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Command1")));
    // The selector and the lesson tiles do not exist yet.
    QVERIFY(!form->findChild<QComboBox *>(QStringLiteral("Combo1")));
    QVERIFY(!form->findChild<PictureBox *>(QStringLiteral("Picture6")));
    QCOMPARE(form->windowTitle(), QStringLiteral("Tulvane（2.1） — 小朋友"));

    // wait() runs the event loop until completed fires, up to its default five seconds.
    QVERIFY(completed.wait());  // no one asks: the first paint is the cue
    QVERIFY(paintsBefore > 0);
    auto *selector = form->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QVERIFY(selector);
    QCOMPARE(selector->count(), 57);
    QCOMPARE(selector->currentText(), QStringLiteral("看图读拼音识字1"));
    QVERIFY(selector->isHidden());
    const QList<PictureBox *> tiles = form->findChildren<PictureBox *>();
    // Exactly 14 picture boxes carry the LessonTile role.
    QCOMPARE(std::count_if(tiles.begin(), tiles.end(),
                           [](const PictureBox *p) { return p->property("role") == QStringLiteral("LessonTile"); }),
             14);
    QVERIFY(form->findChild<QObject *>(QStringLiteral("ExportMenus")));
    QVERIFY(form->findChild<QObject *>(QStringLiteral("ProgressLink")));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("progress.sqlite"))));
    QCOMPARE(form->windowTitle(), QStringLiteral("Tulvane（2.1） — 小朋友"));
    // Made once.
    form->completeWindow();
    QCoreApplication::processEvents();
    QCOMPARE(completed.count(), 1);
    QCOMPARE(form->findChildren<QComboBox *>(QStringLiteral("Combo1")).size(), 1);
}

void TestMainWindow::aClickBeforeTheFirstPaintFindsTheWindowWhole()
{
    QTemporaryDir folder;
    FakeMessageBoxes boxes;
    const std::unique_ptr<Form1> form = bareWindow(boxes, folder);
    QSignalSpy completed(form.get(), &Form1::completed);
    form->show();
    // "开始" before anything painted: the window is made whole before the
    // click reaches the button, and the walk starts.
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(completed.count(), 1);
    QVERIFY(form->demoTimer().isActive());
}

void TestMainWindow::askingForAControlBeforeTheFirstPaintMakesTheWindowWhole()
{
    QTemporaryDir folder;
    FakeMessageBoxes boxes;
    const std::unique_ptr<Form1> form = bareWindow(boxes, folder);
    QSignalSpy completed(form.get(), &Form1::completed);
    // Asking for controls completes the window without showing it.
    QVERIFY(form->controls().tiles.back());
    QVERIFY(form->controls().lessonSelector);
    QCOMPARE(form->controls().lessonSelector->count(), 57);
    QCOMPARE(completed.count(), 1);
    // The progress file waits for the first picture all the same.
    QVERIFY(!form->progress().isOpen());
    QSignalSpy opened(&form->progress(), &ProgressLink::opened);
    form->show();
    // Showing the window then opens the progress file, and completion does not run again.
    QVERIFY(opened.wait());
    QCOMPARE(completed.count(), 1);
}

void TestMainWindow::tabGoesThroughTheControlsInTheLayoutsOrder()
{
    // The hidden controls made after the first picture take their places too.
    Form1Harness h;
    QStringList names;
    // Walks the focus chain from the form back to itself, keeping named widgets of this window
    // that accept Tab. Only the first 17 names are compared, so any later widgets may follow in
    // any order.
    for (QWidget *w = h.form->nextInFocusChain(); w != h.form.get(); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == h.form.get() && !w->objectName().isEmpty())
            names << w->objectName();
    }
    const QStringList expected{u"Command1"_s, u"Command2"_s, u"Command6"_s, u"Command3"_s, u"Command10"_s,
                               u"Option3"_s,  u"Option4"_s,  u"Option5"_s,  u"Option6"_s,  u"Option1"_s,
                               u"Option2"_s,  u"Combo1"_s,   u"Text2"_s,    u"Text1"_s,    u"Command11"_s,
                               u"Text9"_s,    u"Text7"_s};
    QCOMPARE(names.mid(0, expected.size()), expected);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
