// Started on a machine without the family "楷体_GB2312" (a KaiTi face under
// another name does not count), the main window says so and ends the program.

#include "Form1Harness.h"

#include <QFontDatabase>
#include <QTest>

using namespace tulvane::testing;

class TestFontMissing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingFontIsReportedAndEndsTheProgram();
};

void TestFontMissing::missingFontIsReportedAndEndsTheProgram()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.contains(QStringLiteral("楷体_GB2312")));
    QVERIFY2(families.contains(QStringLiteral("AR PL KaitiM GB")), "the KaiTi face itself is installed");

    Form1Harness h;
    QCOMPARE(h.boxes.shown.size(), 1);
    QCOMPARE(h.boxes.shown[0].kind, QStringLiteral("critical"));
    QCOMPARE(h.boxes.shown[0].title, QStringLiteral("警告窗口"));
    QCOMPARE(h.boxes.shown[0].text, QStringLiteral("系统没有'楷体_GB2312'字体，请安装该字体后再运行。"));
    QCOMPARE(h.endings, QList<int>{1});
    QVERIFY(!h.form->isVisible());
}

QTEST_MAIN(TestFontMissing)
#include "test_font_missing.moc"
