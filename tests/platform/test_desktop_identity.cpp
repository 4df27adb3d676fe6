// The program's place on the desktop: its icon in every installed size, given
// to the windows once the first one is painted, and Qt's own texts in
// Chinese, with only a warning when they are missing.

#include "DesktopIdentity.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace tulvane;

class TestDesktopIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theIconHasEveryInstalledSize();
    void standardButtons_data();
    void standardButtons();
    void theWindowsGetTheIconOnceOneIsPainted();
};

void TestDesktopIdentity::theIconHasEveryInstalledSize()
{
    QList<int> sides;
    for (const QSize &size : programIcon().availableSizes()) {
        QCOMPARE(size.width(), size.height());
        sides << size.width();
    }
    std::sort(sides.begin(), sides.end());
    QCOMPARE(sides, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
}

void TestDesktopIdentity::standardButtons_data()
{
    QTest::addColumn<bool>("translationsPresent");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Qt's translations folder") << true << QStringLiteral("确定") << QStringLiteral("取消");
    QTest::newRow("folder without them") << false << QStringLiteral("OK") << QStringLiteral("Cancel");
}

// The exit question's box, with OK and Cancel, as the program shows it.
void TestDesktopIdentity::standardButtons()
{
    QFETCH(bool, translationsPresent);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);

    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString folder = translationsPresent ? qtTranslationsFolder() : empty.path();
    if (!translationsPresent)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qtbase_zh_CN not found in ")));
    std::unique_ptr<QTranslator> translator(installQtChineseTexts(*qApp, folder));
    QCOMPARE(translator != nullptr, translationsPresent);
    if (translator)
        QCOMPARE(translator->parent(), qApp);

    QMessageBox box(QMessageBox::Information, QStringLiteral("退出确认"), QStringLiteral("真的要退出吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), ok);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
}

void TestDesktopIdentity::theWindowsGetTheIconOnceOneIsPainted()
{
    QApplication::setWindowIcon(QIcon());
    joinDesktop(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QCoreApplication::processEvents();
    QVERIFY2(QApplication::windowIcon().isNull(), "no icon before a window is painted");

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(window.windowIcon().availableSizes(), programIcon().availableSizes());

    // joinDesktop installed Qt's texts for good; leave the application as
    // the other tests found it.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

QTEST_MAIN(TestDesktopIdentity)
#include "test_desktop_identity.moc"
