// Tests of the information window and its fixed texts.

#include "InfoTexts.h"
#include "InfoWindow.h"

#include <QCryptographicHash>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using tulvane::InfoWindow;

namespace {

QString sha256(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The window's outer frame leaves equal margins (to the pixel) on the screen.
bool centredOnScreen(const QWidget &w)
{
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    const int left = frame.left() - area.left();
    const int right = area.right() - frame.right();
    const int top = frame.top() - area.top();
    const int bottom = area.bottom() - frame.bottom();
    if (qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1)
        return true;
    qWarning("margins left %d right %d top %d bottom %d", left, right, top, bottom);
    return false;
}

int leadingSpaces(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

class TestInfoWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_window = std::make_unique<InfoWindow>(); }
    void cleanup() { m_window.reset(); }

    void longTexts_data();
    void longTexts();
    void shortTexts_data();
    void shortTexts();

    void designedLook();
    void showTextShowsCentredWithText();
    void closingEmitsClosedAndKeepsProgramRunning();
    void escapeClosesAsInADialog();
    void eachShowingStartsFromDesign();

private:
    std::unique_ptr<InfoWindow> m_window;
};

void TestInfoWindow::longTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("spaces");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("inside");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("digest");

    QTest::newRow("help") << tulvane::helpText() << 429 << 3 << 4
                          << QStringLiteral("使用说明：演示分自动和手动两种。")
                          << QStringList{QStringLiteral("再单击 [开始]即可。"),
                                         QStringLiteral("（第1册看图读拼音识字1-5用01-05课号表示，"),
                                         QStringLiteral("第2册识字学词学句（二）用27-30课号表示"),
                                         QStringLiteral("分别输入[1]和[13]，再单击[开始]。"),
                                         QStringLiteral("[停止]和[退出]按钮可用之际")}
                          << QStringLiteral("在演示进行期间，该软件不响应其他操作。")
                          << QStringLiteral("d6cc1c74b7048c4af3d346637ad48a05"
                                            "11e874cd2b8b60b23c05f0291e501dee");
    QTest::newRow("about") << tulvane::aboutText() << 305 << 4 << 5
                           << QStringLiteral("汉字笔顺、笔画、注音、组词是每个小学生")
                           << QStringList{QStringLiteral("Tulvane就是专为那些初学汉字笔顺的人设计的。"),
                                          QStringLiteral("小学一年级语文(根据2000年教育部颁发"),
                                          QStringLiteral("约440个汉字)的每个生字"),
                                          QStringLiteral("在田字格中的位置， 生动、有趣，")}
                           << QStringLiteral("和课文同步学习汉字生字。")
                           << QStringLiteral("a1703927b671c533f05f4d3cf6c8f1c2"
                                             "6fe6b1626aea33e9936b67a7b31ecd37");
}

void TestInfoWindow::longTexts()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, indent);
    QFETCH(int, spaces);
    QFETCH(QString, head);
    QFETCH(QStringList, inside);
    QFETCH(QString, tail);
    QFETCH(QString, digest);

    QCOMPARE(text.size(), length);
    QCOMPARE(leadingSpaces(text), indent);
    QCOMPARE(text.count(QLatin1Char(' ')), spaces);
    QVERIFY(text.mid(indent).startsWith(head));
    for (const QString &part : inside)
        QVERIFY2(text.contains(part), qPrintable(part));
    QVERIFY(text.endsWith(tail));
    // One paragraph: no line breaks, no ASCII punctuation where full-width is used.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    QVERIFY(!text.contains(QLatin1Char(',')));
    // Character for character, as the texts were written down.
    QCOMPARE(sha256(text), digest);
}

void TestInfoWindow::shortTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("window title") << tulvane::infoWindowTitle()
                                  << QString::fromUtf16(u"\u6B22\u8FCE\u60A8\u4F7F\u7528Tulvane"
                                                        u"\u8F6F\u4EF6\uFF08Hesmor\uFF09");
    QTest::newRow("exit question") << tulvane::exitConfirmText()
                                   << QString::fromUtf16(u"\u771F\u7684\u8981\u9000\u51FA\u5417\uFF1F");
    QTest::newRow("exit title") << tulvane::exitConfirmTitle()
                                << QString::fromUtf16(u"\u9000\u51FA\u786E\u8BA4");
}

void TestInfoWindow::shortTexts()
{
    // Expected values are spelt as code points so that half-width look-alikes
    // (parentheses, question mark) cannot slip through.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestInfoWindow::designedLook()
{
    InfoWindow &w = *m_window;
    QCOMPARE(w.objectName(), QStringLiteral("Form2"));
    QVERIFY(w.isWindow());
    QCOMPARE(w.windowTitle(), tulvane::infoWindowTitle());
    QCOMPARE(w.size(), QSize(558, 345)); // 8370 x 5175 twips

    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(w.minimumSize() != w.maximumSize()); // the border stays resizable

    auto *label = w.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(8, 8, 545, 329)); // 120,120 8175 x 4935 twips
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment().testFlag(Qt::AlignTop));
    QCOMPARE(label->font().family(), QStringLiteral("宋体"));
    QCOMPARE(label->font().pointSizeF(), 12.0);
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("宋体"));
    QCOMPARE(label->palette().color(QPalette::WindowText),
             QApplication::palette().color(QPalette::WindowText));

    // The window colour shows everywhere, also through the label.
    w.showText(QString());
    const QImage image = w.grab().toImage();
    const QColor pink(255, 192, 255);
    QCOMPARE(image.pixelColor(2, 2), pink);        // outside the label
    QCOMPARE(image.pixelColor(300, 200), pink);    // inside the empty label
    QCOMPARE(image.pixelColor(555, 342), pink);    // bottom-right corner
}

void TestInfoWindow::showTextShowsCentredWithText()
{
    InfoWindow &w = *m_window;
    auto *label = w.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    label->hide();
    QVERIFY(!w.isVisible());

    w.showText(tulvane::helpText());
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), tulvane::helpText());
    // The whole text fits the label when wrapped at its width.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());

    QVERIFY(centredOnScreen(w));

    // Showing the other text while open replaces the first one.
    w.showText(tulvane::aboutText());
    QCOMPARE(label->text(), tulvane::aboutText());
}

void TestInfoWindow::closingEmitsClosedAndKeepsProgramRunning()
{
    InfoWindow &w = *m_window;
    QSignalSpy closedSpy(&w, &InfoWindow::closed);
    QSignalSpy lastSpy(qApp, &QGuiApplication::lastWindowClosed);

    // Receivers see the signal while the window is still on the screen.
    bool visibleWhenSignalled = false;
    connect(&w, &InfoWindow::closed, this, [&] { visibleWhenSignalled = w.isVisible(); });

    w.showText(tulvane::aboutText());
    QVERIFY(w.close());
    QCOMPARE(closedSpy.count(), 1);
    QVERIFY(visibleWhenSignalled);
    QVERIFY(!w.isVisible());
    // Being the only window, its closing must still not end the program.
    QCOMPARE(lastSpy.count(), 0);
}

void TestInfoWindow::escapeClosesAsInADialog()
{
    InfoWindow &w = *m_window;
    QSignalSpy closedSpy(&w, &InfoWindow::closed);
    w.showText(tulvane::helpText());
    QTest::keyClick(&w, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(closedSpy.count(), 1);
    QVERIFY(!w.isVisible());
}

void TestInfoWindow::eachShowingStartsFromDesign()
{
    InfoWindow &w = *m_window;
    auto *label = w.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    QSignalSpy closedSpy(&w, &InfoWindow::closed);

    w.showText(tulvane::helpText());
    w.resize(300, 200);
    w.move(5, 5);
    label->setGeometry(0, 0, 50, 50);
    label->hide();
    QVERIFY(w.close());

    w.showText(tulvane::aboutText());
    QCOMPARE(w.size(), QSize(558, 345));
    QCOMPARE(label->geometry(), QRect(8, 8, 545, 329));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), tulvane::aboutText());
    QVERIFY(centredOnScreen(w));

    QVERIFY(w.close());
    QCOMPARE(closedSpy.count(), 2);
}

QTEST_MAIN(TestInfoWindow)
#include "test_info_window.moc"
