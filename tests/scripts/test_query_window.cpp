// The query box and its button, driven through the window in manual mode.

#include "CharacterHub.h"
#include "Form1Harness.h"
#include "Palette.h"
#include "PictureBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;

namespace {
const QString NoSuchCharacter = QStringLiteral("抱歉，没有您要演示的汉字");

// Whether a panel shows any text in light blue.
bool hasInk(const Panel &panel)
{
    const QImage &image = panel.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == static_cast<QRgb>(SweptInk))
                return true;
        }
    }
    return false;
}
}

class TestQueryWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryBoxAndButtonFollowTheMode();
    void query_data();
    void query();
    void clickingIntoTheBoxEmptiesItAndDisablesTheButton();
    void aQueryAfterAStopStillPlays();
    void theQueryBoxTakesABoundedText();
};

void TestQueryWindow::queryBoxAndButtonFollowTheMode()
{
    Form1Harness h;
    QLineEdit *box = h.child<QLineEdit>("Text1");
    QWidget *button = h.child("Command11");
    QVERIFY(!box->isEnabled());
    QVERIFY(!button->isEnabled());

    h.click("Option2");
    QVERIFY(box->isEnabled());
    QVERIFY(h.child("Frame8")->isEnabled());
    QVERIFY(!h.child("Frame6")->isEnabled());
    QVERIFY(!button->isEnabled());
    Form1Harness::type(box, QStringLiteral("山"));
    QVERIFY(button->isEnabled());

    h.click("Option1");
    QCOMPARE(box->text(), QString());
    QVERIFY(!box->isEnabled());
    QVERIFY(!button->isEnabled());
    QVERIFY(!h.child("Frame8")->isEnabled());
    QVERIFY(h.child("Frame6")->isEnabled());
}

void TestQueryWindow::query_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("played");  // empty: nothing played
    QTest::addColumn<bool>("told");       // the "no such character" box
    QTest::addColumn<bool>("words");      // a word group is shown

    QTest::newRow("first character only") << "山水" << "山" << false << true;
    QTest::newRow("lesson 5, tile 5") << "小" << "小" << false << true;
    QTest::newRow("a later lesson has it") << "早" << "早" << false << true;
    QTest::newRow("twice in the catalogue") << "北" << "北" << false << true;
    QTest::newRow("in no lesson, in the stroke data: its own words") << "龙" << "龙" << false << true;
    QTest::newRow("latin letter") << "a" << "" << true << false;
    QTest::newRow("digit") << "7" << "" << true << false;
    QTest::newRow("space") << " " << "" << true << false;
    QTest::newRow("traditional form, no stroke data") << "門" << "" << true << false;
    QTest::newRow("outside the basic plane") << "𠀀" << "" << true << false;
}

void TestQueryWindow::query()
{
    QFETCH(QString, typed);
    QFETCH(QString, played);
    QFETCH(bool, told);
    QFETCH(bool, words);

    Form1Harness h;
    h.click("Option2");  // manual mode shows lesson 1
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    QLineEdit *box = h.child<QLineEdit>("Text1");
    Form1Harness::type(box, typed);
    h.click("Command11");

    QCOMPARE(started.count(), played.isEmpty() ? 0 : 1);
    if (!played.isEmpty()) {
        QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, played);
        // Pinyin and stroke count always; the word group when there is one.
        QVERIFY(hasInk(h.form->controls().pinyinPanel->panel()));
        QVERIFY(hasInk(h.form->controls().strokeCountPanel->panel()));
        QCOMPARE(hasInk(h.form->controls().wordGroupPanel->panel()), words);
    }
    QCOMPARE(h.boxes.shown.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(h.boxes.shown[0].title, QStringLiteral("错误"));
        QCOMPARE(h.boxes.shown[0].text, NoSuchCharacter);
        QCOMPARE(box->text(), QString());
        QVERIFY(!h.child("Command11")->isEnabled());
    } else {
        QCOMPARE(box->text(), typed);
        QVERIFY(h.child("Command11")->isEnabled());
    }
    // The board still shows lesson 1.
    QCOMPARE(h.child<QComboBox>("Combo1")->currentText(), QStringLiteral("第1册看图读拼音识字1"));
    QVERIFY(h.form->controls().tiles[4]->isVisible());
    QVERIFY(!h.form->controls().tiles[5]->isVisible());
}

void TestQueryWindow::clickingIntoTheBoxEmptiesItAndDisablesTheButton()
{
    Form1Harness h;
    h.click("Option2");
    QLineEdit *box = h.child<QLineEdit>("Text1");
    Form1Harness::type(box, QStringLiteral("日"));
    QVERIFY(h.child("Command11")->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QString());
    QVERIFY(!h.child("Command11")->isEnabled());
}

void TestQueryWindow::aQueryAfterAStopStillPlays()
{
    Form1Harness h;
    h.click("Option2");
    h.click("Command2");
    QVERIFY(!h.form->pauseTimer().isActive());
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    Form1Harness::type(h.child("Text1"), QStringLiteral("火"));
    h.click("Command11");
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, QStringLiteral("火"));
}

void TestQueryWindow::theQueryBoxTakesABoundedText()
{
    Form1Harness h;
    h.click("Option2");
    QLineEdit *box = h.child<QLineEdit>("Text1");
    // Typed key by key, and pasted at once.
    QTest::keyClicks(box, QString(1000, QLatin1Char('a')));
    QCOMPARE(box->text(), QString(QueryBoxMaxLength, QLatin1Char('a')));
    box->clear();
    box->insert(QStringLiteral("山") + QString(9999, QChar(0x6C34)));  // 水
    QCOMPARE(box->text().size(), QueryBoxMaxLength);
    QVERIFY(box->text().startsWith(QStringLiteral("山水")));
    // The first character is all the query reads.
    QSignalSpy started(&h.form->hub(), &CharacterHub::characterStarted);
    h.click("Command11");
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, QStringLiteral("山"));
}

QTEST_MAIN(TestQueryWindow)
#include "test_query_window.moc"
