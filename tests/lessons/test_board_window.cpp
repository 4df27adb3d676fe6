// The lesson selector, the board and the tiles, driven through the window.

#include "CharacterHub.h"
#include "Form1Harness.h"
#include "Palette.h"
#include "PictureBox.h"
#include "PrintedPanel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

class TestBoardWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosingALessonLaysItOnTheTiles();
    void choosingALessonStopsThePauseTimer();
    void tilesWriteTheirCharacters_data();
    void tilesWriteTheirCharacters();
    void aTileShowsTheLessonItIsTaughtIn_data();
    void aTileShowsTheLessonItIsTaughtIn();
    void aClickDuringThePausePlaysAtOnce();
    void aDoubleClickWritesTheCharacterOnce();
    void theSelectorCompletesNothingInline();
    void enterInTheSelectorChoosesNothing_data();
    void enterInTheSelectorChoosesNothing();
};

void TestBoardWindow::choosingALessonLaysItOnTheTiles()
{
    Form1Harness h;
    h.click("Option2");
    h.chooseLesson(QStringLiteral("第2册识字学词学句二3"));
    h.chooseLesson(QStringLiteral("第1册看图读拼音识字1"));
    const auto &tiles = h.form->controls().tiles;
    for (int k = 1; k <= 14; ++k) {
        const bool shown = k <= 5 || k >= 10;
        QCOMPARE(tiles[k - 1]->isVisible(), shown);
    }
    // A printed tile differs from a blank one; tiles 10-14 are blank.
    PictureBox blank(QSize(615, 615), h.form.get());
    blank.panel().setBackgroundPicture(QImage());
    const QImage blankTile = tiles[13]->panel().image();
    QVERIFY(tiles[0]->panel().image() != blankTile);
    QCOMPARE(tiles[9]->panel().image(), blankTile);
}

void TestBoardWindow::choosingALessonStopsThePauseTimer()
{
    Form1Harness h;
    h.click("Option2");
    h.clickTile(1);
    QVERIFY(h.form->pauseTimer().isActive());
    h.chooseLesson(QStringLiteral("第1册看图读拼音识字2"));
    QVERIFY(!h.form->pauseTimer().isActive());
}

void TestBoardWindow::tilesWriteTheirCharacters_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QList<int>>("tiles");
    QTest::addColumn<QString>("played");

    QTest::newRow("lesson 3") << true << "第1册看图读拼音识字3" << QList<int>{1, 2, 3, 4} << "山石田土";
    QTest::newRow("lesson 5") << true << "第1册看图读拼音识字5" << QList<int>{5, 1} << "小上";
    QTest::newRow("blank tiles of lesson 4") << true << "第1册看图读拼音识字4" << QList<int>{5, 6, 7} << "";
    QTest::newRow("tiles 6 and 14") << true << "第2册识字学词学句二3" << QList<int>{6, 14} << "尺书";
    QTest::newRow("a lesson written from the stroke data") << true << "第1册第1课" << QList<int>{1, 6} << "早在";
    QTest::newRow("lesson 24's tile 9 shows 园") << true << "第2册识字学词学句一1" << QList<int>{9} << "园";
    QTest::newRow("lesson 55's tile 11 and a blank one") << true << "第2册识字学词学句二2" << QList<int>{11, 12} << "北";
    QTest::newRow("last tile of the last lesson") << true << "第2册识字学词学句二4" << QList<int>{13} << "赶";
    QTest::newRow("text that is no label") << true << "看图读拼音识字1" << QList<int>{1} << "";
    QTest::newRow("same tile twice") << true << "第1册看图读拼音识字2" << QList<int>{2, 2} << "四四";
    QTest::newRow("automatic mode") << false << "第1册看图读拼音识字1" << QList<int>{1, 2} << "";
}

void TestBoardWindow::tilesWriteTheirCharacters()
{
    QFETCH(bool, manual);
    QFETCH(QString, selector);
    QFETCH(QList<int>, tiles);
    QFETCH(QString, played);

    Form1Harness h;
    if (manual) {
        h.click("Option2");
        if (h.child<QComboBox>("Combo1")->findText(selector) >= 0)
            h.chooseLesson(selector);
        else
            h.child<QComboBox>("Combo1")->setEditText(selector);
    }
    h.form->controls().infoText->show();
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    for (int tile : tiles)
        h.clickTile(tile);
    QString glyphs;
    for (const QList<QVariant> &call : started)
        glyphs += call.at(0).value<CharacterScript>().Glyph;
    QCOMPARE(glyphs, played);
    // Every click arms the pause timer and hides the text over the canvas.
    QVERIFY(h.form->pauseTimer().isActive());
    QVERIFY(!h.form->controls().infoText->isVisibleTo(h.form.get()));
}

void TestBoardWindow::aTileShowsTheLessonItIsTaughtIn_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lesson");

    QTest::newRow("身 of 第1册第18课") << u"第1册第18课"_s << 6 << u"1"_s << u" 18"_s;
    // 北 is taught first on 第2册识字学词学句一4, which the walk reaches first.
    QTest::newRow("北 on 二2") << u"第2册识字学词学句二2"_s << 11 << u"2"_s << u"04"_s;
}

// By hand, the position displays show where the walk teaches the character,
// as the walk prints a position, not the walk's idle cursor.
void TestBoardWindow::aTileShowsTheLessonItIsTaughtIn()
{
    QFETCH(QString, selector);
    QFETCH(int, tile);
    QFETCH(QString, volume);
    QFETCH(QString, lesson);

    Form1Harness h;
    h.click("Option2");
    h.chooseLesson(selector);
    h.clickTile(tile);
    const PictureBox *volumeDisplay = h.form->controls().volumeDisplay;
    const PictureBox *lessonDisplay = h.form->controls().lessonNumberDisplay;
    QVERIFY(volumeDisplay->isVisible());
    QCOMPARE(volumeDisplay->panel().image(), printedOn(QSizeF(375, 375), *volumeDisplay, volume));
    QCOMPARE(lessonDisplay->panel().image(), printedOn(QSizeF(735, 375), *lessonDisplay, lesson));
}

void TestBoardWindow::aClickDuringThePausePlaysAtOnce()
{
    Form1Harness h(std::chrono::milliseconds(20));
    h.click("Option2");
    QStringList order;
    connect(&h.form->hub(), &CharacterHub::characterStarted, h.form.get(),
            [&](const CharacterScript &script) { order << QStringLiteral("start ") + script.Glyph; });
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(), [&](const CharacterScript &script) {
        order << QStringLiteral("pause ") + script.Glyph;
        if (script.Glyph == QStringLiteral("一"))
            QTimer::singleShot(0, h.form.get(), [&h] { h.clickTile(2); });
    });
    QElapsedTimer clock;
    clock.start();
    h.clickTile(1);
    QCOMPARE(order, (QStringList{QStringLiteral("start 一"), QStringLiteral("pause 一"), QStringLiteral("start 三"),
                                 QStringLiteral("pause 三")}));
    // The outer pause ended with the inner one instead of waiting again.
    QVERIFY(h.form->demonstration().pauseTicks() >= 3);
    QVERIFY(clock.elapsed() < 20 * 3 * 2 + 500);
}

void TestBoardWindow::aDoubleClickWritesTheCharacterOnce()
{
    // Through the window, as the desktop delivers it: press, release, press
    // (which Qt also reports as a double click), release.
    Form1Harness h;
    h.click("Option2");
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    QWindow *window = h.form->windowHandle();
    const QPoint tile = h.form->controls().tiles[1]->geometry().center();
    QTest::mouseDClick(window, Qt::LeftButton, {}, tile);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, QStringLiteral("三"));
    // A single click later still writes it.
    QTest::mouseClick(window, Qt::LeftButton, {}, tile);
    QCOMPARE(started.count(), 2);
}

void TestBoardWindow::theSelectorCompletesNothingInline()
{
    Form1Harness h;
    h.click("Option2");
    QComboBox *selector = h.child<QComboBox>("Combo1");
    QLineEdit *field = selector->lineEdit();
    QApplication::setActiveWindow(h.form.get());
    selector->setFocus();
    field->selectAll();
    Form1Harness::type(field, QStringLiteral("第2"));
    QCOMPARE(selector->currentText(), QStringLiteral("第2"));
    QVERIFY(!field->hasSelectedText());
}

void TestBoardWindow::enterInTheSelectorChoosesNothing_data()
{
    QTest::addColumn<bool>("onTheField");
    QTest::addColumn<int>("key");
    QTest::newRow("Return on the selector") << false << int(Qt::Key_Return);
    QTest::newRow("Enter on the selector") << false << int(Qt::Key_Enter);
    QTest::newRow("Return on its text field") << true << int(Qt::Key_Return);
    QTest::newRow("Enter on its text field") << true << int(Qt::Key_Enter);
}

void TestBoardWindow::enterInTheSelectorChoosesNothing()
{
    QFETCH(bool, onTheField);
    QFETCH(int, key);
    Form1Harness h;
    h.click("Option2");  // lesson 1 on the board
    h.clickTile(1);
    QComboBox *selector = h.child<QComboBox>("Combo1");
    QSignalSpy chosen(selector, &QComboBox::activated);
    selector->lineEdit()->selectAll();
    Form1Harness::type(selector->lineEdit(), QStringLiteral("第1册看图读拼音识字3"));
    QWidget *target = onTheField ? static_cast<QWidget *>(selector->lineEdit()) : selector;
    QTest::keyClick(target, static_cast<Qt::Key>(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(selector->currentText(), QStringLiteral("第1册看图读拼音识字3"));
    // Lesson 1 is still on the board, and the pause timer still runs.
    QVERIFY(h.form->controls().tiles[4]->isVisible());
    QVERIFY(h.form->pauseTimer().isActive());
    // The arrow keys still choose from the list.
    QTest::keyClick(selector, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!h.form->pauseTimer().isActive());
}

QTEST_MAIN(TestBoardWindow)
#include "test_board_window.moc"
