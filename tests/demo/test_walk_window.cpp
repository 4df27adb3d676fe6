// The automatic walk and the mode options, driven through the window with
// compressed time.

#include "BoardPlan.h"
#include "CharacterHub.h"
#include "Form1Harness.h"
#include "LessonCatalogue.h"
#include "PictureBox.h"
#include "PrintedPanel.h"
#include "WalkRules.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;

namespace {

QString playedGlyphs(const QSignalSpy &spy)
{
    QString glyphs;
    for (const QList<QVariant> &call : spy)
        glyphs += call.at(0).value<CharacterScript>().Glyph;
    return glyphs;
}

} // namespace

class TestWalkWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walkFromTheFirstUnitWritesEveryLessonInTurn();
    void laterLessonsWriteEveryTile_data();
    void laterLessonsWriteEveryTile();
    void firstTickFollowsTheStartBoxes_data();
    void firstTickFollowsTheStartBoxes();
    void stopDuringAPauseSkipsTheRestAndStartRedoesTheLesson();
    void theWalkEndsAfterTheLastLesson();
    void startInManualModeWritesTheFirstCharacterOnce();
    void switchingToManualModeDuringAPauseStopsTheWalk();
    void volumeBoxKeepsOneDigitAndTogglesOnClick();
};

void TestWalkWindow::walkFromTheFirstUnitWritesEveryLessonInTurn()
{
    Form1Harness h;
    QLineEdit *lessonBox = h.child<QLineEdit>("Text7");
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    QSignalSpy written(lessonBox, &QLineEdit::textChanged);
    // Hold the walk after its sixth lesson, the first text lesson.
    connect(lessonBox, &QLineEdit::textChanged, h.form.get(), [&h](const QString &text) {
        if (text == QStringLiteral("1"))
            h.form->demoTimer().stop();
    });
    h.click("Command1");
    QVERIFY(h.form->demoTimer().isActive());
    QVERIFY(h.child("Picture5")->isVisible());
    QVERIFY(!h.child("Combo1")->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!h.form->demoTimer().isActive(), 20000);
    QCOMPARE(playedGlyphs(started), QStringLiteral("一三五七九二四六八十山石田土日月水火上中下大小早方子了也在"));
    QStringList texts;
    for (const QList<QVariant> &call : written)
        texts << call.at(0).toString();
    QCOMPARE(texts, (QStringList{"02", "03", "04", "05", "1"}));
    // Between ticks Stop and Exit are back.
    QCOMPARE(h.child<QPushButton>("Command2")->text(), QStringLiteral("停止"));
    QVERIFY(h.child("Command2")->isEnabled());
    QCOMPARE(h.child<QPushButton>("Command6")->text(), QStringLiteral("退出"));
}

// A tick of a later lesson prints its label, lays it on the board and
// writes the characters of its tiles in tile order.
void TestWalkWindow::laterLessonsWriteEveryTile_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<int>("lessonIndex");
    QTest::addColumn<QString>("played");

    QTest::newRow("volume 1, its last lesson") << "1" << "18" << 23 << "吃叫弟面正身";
    QTest::newRow("volume 2, 01: 园 on tile 9") << "2" << "01" << 24 << "杏桃梨苹村许多成园";
    QTest::newRow("volume 2, 28: 北 on tile 11") << "2" << "28" << 55 << "医海战士望远眼睛以观北";
    QTest::newRow("volume 2, 30: the last lesson") << "2" << "30" << 57 << "护元吗立斤近请清每哥干竿赶";
}

void TestWalkWindow::laterLessonsWriteEveryTile()
{
    QFETCH(QString, volume);
    QFETCH(QString, lesson);
    QFETCH(int, lessonIndex);
    QFETCH(QString, played);

    Form1Harness h;
    h.child<QLineEdit>("Text9")->setText(volume);
    h.child<QLineEdit>("Text7")->setText(lesson);
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    connect(&h.form->demoTimer(), &QTimer::timeout, h.form.get(), [&h] { h.form->demoTimer().stop(); });
    h.click("Command1");
    QTRY_VERIFY_WITH_TIMEOUT(!h.form->demoTimer().isActive() && !h.form->demonstration().strokesRunning()
                                 && h.child<QPushButton>("Command2")->isEnabled(),
                             20000);
    QTRY_COMPARE(playedGlyphs(started), played);
    QCOMPARE(h.form->walk().cursor() + 5, double(lessonIndex));
    const PictureBox *label = h.form->controls().lessonLabelPanel;
    QCOMPARE(label->panel().image(), printedOn(QSizeF(2415, 375), *label, LessonCatalogue::label(lessonIndex)));
    const QStringList tiles = BoardPlan::tileChars(lessonIndex);
    for (int k = 1; k <= tiles.size(); ++k)
        QVERIFY(h.form->controls().tiles[k - 1]->isVisible());
}

void TestWalkWindow::firstTickFollowsTheStartBoxes_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("shownVolume");
    QTest::addColumn<QString>("shownLesson");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("played");  // the first character of the run, if any

    QTest::newRow("01") << "1" << "01" << "1" << "01" << "01" << "一";
    QTest::newRow("1 is the first text lesson") << "1" << "1" << "1" << " 1" << "1" << "早";
    QTest::newRow("13") << "1" << "13" << "1" << " 13" << "13" << "老";
    QTest::newRow("0") << "1" << "0" << "1" << "05" << "05" << "上";
    QTest::newRow("00") << "1" << "00" << "1" << "05" << "05" << "上";
    QTest::newRow("31 becomes 01") << "1" << "31" << "1" << "01" << "01" << "一";
    QTest::newRow("30 in volume 1") << "1" << "30" << "2" << " 8" << "30" << "王";
    QTest::newRow("-3 restarts") << "1" << "-3" << "1" << "01" << "01" << "一";
    QTest::newRow("ab restarts") << "1" << "ab" << "1" << "01" << "01" << "一";
    QTest::newRow("volume 2, 01") << "2" << "01" << "2" << "01" << "01" << "杏";
    QTest::newRow("volume 2, 27") << "2" << "27" << "2" << " 27" << "27" << "狮";
}

void TestWalkWindow::firstTickFollowsTheStartBoxes()
{
    QFETCH(QString, volume);
    QFETCH(QString, lesson);
    QFETCH(QString, shownVolume);
    QFETCH(QString, shownLesson);
    QFETCH(QString, boxAfter);
    QFETCH(QString, played);

    Form1Harness h;
    QLineEdit *volumeBox = h.child<QLineEdit>("Text9");
    QLineEdit *lessonBox = h.child<QLineEdit>("Text7");
    volumeBox->setText(volume);
    lessonBox->setText(lesson);
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    // Stop at the first character's pause, or after the first tick.
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&h] { QTimer::singleShot(0, h.form.get(), [&h] { h.click("Command2"); }); });
    connect(&h.form->demoTimer(), &QTimer::timeout, h.form.get(), [&h] { h.form->demoTimer().stop(); });
    h.click("Command1");
    QTRY_VERIFY(!h.form->demoTimer().isActive());

    const PositionTexts shown = positionDisplayTexts(h.form->walk().cursor());
    QCOMPARE(shown.volume, shownVolume);
    QCOMPARE(shown.lesson, shownLesson);
    const PictureBox *display = h.form->controls().volumeDisplay;
    QCOMPARE(display->panel().image(), printedOn(QSizeF(375, 375), *display, shownVolume));
    QCOMPARE(lessonBox->text(), boxAfter);
    QCOMPARE(playedGlyphs(started), played);
}

void TestWalkWindow::stopDuringAPauseSkipsTheRestAndStartRedoesTheLesson()
{
    Form1Harness h;
    h.child<QLineEdit>("Text7")->setText(QStringLiteral("03"));
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    bool stopped = false;
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(), [&](const CharacterScript &script) {
        if (script.Glyph == QStringLiteral("石") && !std::exchange(stopped, true))
            QTimer::singleShot(0, h.form.get(), [&h] { h.click("Command2"); });
    });
    h.click("Command1");
    QTRY_VERIFY(stopped && !h.form->demonstration().strokesRunning() && h.child("Text7")->isVisible());
    QTest::qWait(30);
    QCOMPARE(playedGlyphs(started), QStringLiteral("山石"));
    QCOMPARE(h.child<QLineEdit>("Text7")->text(), QStringLiteral("03"));
    QVERIFY(h.child("Text9")->isVisible());
    QVERIFY(!h.child("Picture15")->isVisible());

    connect(&h.form->demoTimer(), &QTimer::timeout, h.form.get(), [&h] { h.form->demoTimer().stop(); });
    started.clear();
    h.click("Command1");
    QTRY_COMPARE(playedGlyphs(started), QStringLiteral("山石田土"));
}

void TestWalkWindow::theWalkEndsAfterTheLastLesson()
{
    Form1Harness h;
    QLineEdit *volumeBox = h.child<QLineEdit>("Text9");
    QLineEdit *lessonBox = h.child<QLineEdit>("Text7");
    volumeBox->setText(QStringLiteral("2"));
    lessonBox->setText(QStringLiteral("30"));
    QSignalSpy ticks(&h.form->demoTimer(), &QTimer::timeout);
    h.click("Command1");
    QTRY_VERIFY(!h.form->demoTimer().isActive());
    QCOMPARE(ticks.count(), 2);  // the last lesson, then the end
    QVERIFY(volumeBox->isVisible());
    QVERIFY(lessonBox->isVisible());
    QVERIFY(!h.child("Picture15")->isVisible());
    QCOMPARE(volumeBox->text(), QStringLiteral("1"));
    QCOMPARE(lessonBox->text(), QStringLiteral("01"));
    QCOMPARE(h.form->walk().cursor(), -5.0);
    // The last lesson's position was shown on the way.
    QCOMPARE(h.form->controls().volumeDisplay->panel().image(),
             printedOn(QSizeF(375, 375), *h.form->controls().volumeDisplay, QStringLiteral("2")));

    // The next Start walks from the first lesson again.
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&h] { QTimer::singleShot(0, h.form.get(), [&h] { h.click("Command2"); }); });
    h.click("Command1");
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, QStringLiteral("一"));
}

void TestWalkWindow::startInManualModeWritesTheFirstCharacterOnce()
{
    Form1Harness h;
    h.click("Option2");
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    h.click("Command1");
    QCOMPARE(playedGlyphs(started), QStringLiteral("一"));
    QCOMPARE(h.child<QComboBox>("Combo1")->currentText(), QStringLiteral("第1册看图读拼音识字1"));
    QVERIFY(h.child("Combo1")->isVisible());
    QVERIFY(!h.child("Picture5")->isVisible());
    QVERIFY(!h.form->demoTimer().isActive());
    QTest::qWait(20);
    QCOMPARE(started.count(), 1);
}

void TestWalkWindow::switchingToManualModeDuringAPauseStopsTheWalk()
{
    Form1Harness h;
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(), [&h](const CharacterScript &script) {
        if (script.Glyph == QStringLiteral("一"))
            QTimer::singleShot(0, h.form.get(), [&h] { h.click("Option2"); });
    });
    h.click("Command1");
    QTRY_VERIFY(!h.form->settings().automatic());
    QTRY_VERIFY(!h.form->demoTimer().isActive());
    QTest::qWait(30);
    QCOMPARE(playedGlyphs(started), QStringLiteral("一"));
    QVERIFY(!h.form->pauseTimer().isActive());
    // Manual mode shows the position display in the disabled start frame.
    QVERIFY(h.child("Picture15")->isVisible());
    QVERIFY(h.child("Picture22")->isVisible());
    QVERIFY(!h.child("Frame6")->isEnabled());
}

void TestWalkWindow::volumeBoxKeepsOneDigitAndTogglesOnClick()
{
    Form1Harness h;
    QLineEdit *volumeBox = h.child<QLineEdit>("Text9");
    volumeBox->clear();
    Form1Harness::type(volumeBox, QStringLiteral("12"));
    QCOMPARE(volumeBox->text(), QStringLiteral("1"));
    volumeBox->clear();
    Form1Harness::type(volumeBox, QStringLiteral("7"));
    QCOMPARE(volumeBox->text(), QStringLiteral("2"));
    QTest::mouseClick(volumeBox, Qt::LeftButton);
    QCOMPARE(volumeBox->text(), QStringLiteral("1"));
    QTest::mouseClick(volumeBox, Qt::LeftButton);
    QCOMPARE(volumeBox->text(), QStringLiteral("2"));

    QLineEdit *lessonBox = h.child<QLineEdit>("Text7");
    QTest::mouseClick(lessonBox, Qt::LeftButton);
    QCOMPARE(lessonBox->text(), QString());
}

QTEST_MAIN(TestWalkWindow)
#include "test_walk_window.moc"
