// The lesson selector, the board and the tiles, driven through the window.

#include "Form1Harness.h"
#include "Palette.h"
#include "PictureBox.h"

#include <QSignalSpy>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;

class TestBoardWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosingALessonLaysItOnTheTiles();
    void choosingALessonStopsThePauseTimer();
    void tilesWriteTheirCharacters_data();
    void tilesWriteTheirCharacters();
    void aClickDuringThePausePlaysAtOnce();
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
    QTest::newRow("tiles above 5") << true << "第2册识字学词学句二3" << QList<int>{6, 14} << "";
    QTest::newRow("lesson without scripts") << true << "第1册第1课" << QList<int>{1} << "";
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
    h.form->controls().Text2->show();
    QSignalSpy started(&h.form->demonstration(), &Demonstration::characterStarted);
    for (int tile : tiles)
        h.clickTile(tile);
    QString glyphs;
    for (const QList<QVariant> &call : started)
        glyphs += call.at(0).toString();
    QCOMPARE(glyphs, played);
    // Every click arms the pause timer and hides the text over the canvas.
    QVERIFY(h.form->pauseTimer().isActive());
    QVERIFY(!h.form->controls().Text2->isVisibleTo(h.form.get()));
}

void TestBoardWindow::aClickDuringThePausePlaysAtOnce()
{
    Form1Harness h(std::chrono::milliseconds(20));
    h.click("Option2");
    QStringList order;
    connect(&h.form->demonstration(), &Demonstration::characterStarted, h.form.get(),
            [&](const QString &glyph) { order << QStringLiteral("start ") + glyph; });
    connect(&h.form->demonstration(), &Demonstration::strokesDone, h.form.get(), [&](const QString &glyph) {
        order << QStringLiteral("pause ") + glyph;
        if (glyph == QStringLiteral("一"))
            QTimer::singleShot(0, h.form.get(), [&h] { h.clickTile(2); });
    });
    QElapsedTimer clock;
    clock.start();
    h.clickTile(1);
    QCOMPARE(order, (QStringList{QStringLiteral("start 一"), QStringLiteral("pause 一"), QStringLiteral("start 三"),
                                 QStringLiteral("pause 三")}));
    // The outer pause ended with the inner one instead of waiting again.
    QVERIFY(h.form->state().PauseTicks >= 3);
    QVERIFY(clock.elapsed() < 20 * 3 * 2 + 500);
}

QTEST_MAIN(TestBoardWindow)
#include "test_board_window.moc"
