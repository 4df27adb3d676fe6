// The font check compares bare family names. When two foundries provide
// "楷体_GB2312", Qt lists the family once per foundry, with the foundry in
// brackets; the family is installed all the same, and the main window opens
// without the missing-font notice.

#include "FontCheck.h"
#include "Form1Harness.h"

#include <QFontDatabase>
#include <QTest>

using namespace tulvane::testing;

// Checks that the font check strips the foundry tag Qt adds to a family name and then matches
// names exactly. It also checks that a system offering 楷体_GB2312 only as two foundry-tagged
// entries still starts the main window with no message box. familyMatches passes each data row
// through both bareFamilyName and familyInstalled. The last slot reads the real font database, so
// it depends on both tagged faces being installed where the test runs.
class TestFontTwoFoundries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void familyMatches_data();
    void familyMatches();
    void aFamilyListedWithItsFoundriesCounts();
};

// The rows set the stripping rule. Only one trailing, space-separated bracket group is removed,
// and a group lacking the space or holding a closing bracket is kept whole. Matching is case- and
// space-sensitive, and a lone " [ARPH]" strips to empty and so matches nothing.
void TestFontTwoFoundries::familyMatches_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<bool>("matches");  // "楷体_GB2312"
    const QString kai = QStringLiteral("楷体_GB2312");
    QTest::newRow("one foundry") << kai << kai << true;
    QTest::newRow("foundry ARPH") << QStringLiteral("楷体_GB2312 [ARPH]") << kai << true;
    QTest::newRow("foundry PfEd") << QStringLiteral("楷体_GB2312 [PfEd]") << kai << true;
    QTest::newRow("foundry with a space") << QStringLiteral("楷体_GB2312 [Arphic Tech]") << kai << true;
    QTest::newRow("only the last brackets") << QStringLiteral("楷体_GB2312 [x] [ARPH]")
                                            << QStringLiteral("楷体_GB2312 [x]") << false;
    QTest::newRow("brackets without a space") << QStringLiteral("楷体_GB2312[ARPH]")
                                              << QStringLiteral("楷体_GB2312[ARPH]") << false;
    QTest::newRow("closing bracket inside") << QStringLiteral("楷体_GB2312 [A]B]")
                                            << QStringLiteral("楷体_GB2312 [A]B]") << false;
    QTest::newRow("other case") << QStringLiteral("楷体_gb2312 [ARPH]") << QStringLiteral("楷体_gb2312") << false;
    QTest::newRow("trailing space") << QStringLiteral("楷体_GB2312 ") << QStringLiteral("楷体_GB2312 ") << false;
    QTest::newRow("another KaiTi name") << QStringLiteral("AR PL KaitiM GB [ARPH]")
                                        << QStringLiteral("AR PL KaitiM GB") << false;
    QTest::newRow("only a foundry") << QStringLiteral(" [ARPH]") << QString() << false;
    QTest::newRow("empty") << QString() << QString() << false;
}

void TestFontTwoFoundries::familyMatches()
{
    QFETCH(QString, listed);
    QFETCH(QString, bare);
    QFETCH(bool, matches);
    QCOMPARE(tulvane::bareFamilyName(listed), bare);
    const QString kai = QStringLiteral("楷体_GB2312");
    // The unrelated first entry makes familyInstalled look past the start of the list, so only the
    // row's listed name can produce a match.
    QCOMPARE(tulvane::familyInstalled({QStringLiteral("DejaVu Sans"), listed}, kai), matches);
}

void TestFontTwoFoundries::aFamilyListedWithItsFoundriesCounts()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.contains(QStringLiteral("楷体_GB2312 [ARPH]")), "the arphic face carries the family");
    QVERIFY2(families.contains(QStringLiteral("楷体_GB2312 [PfEd]")), "a second foundry carries it too");
    // The bare name must be absent, so a clean start proves that the tagged entries alone
    // satisfied the check.
    QVERIFY(!families.contains(QStringLiteral("楷体_GB2312")));

    Form1Harness h;
    QVERIFY(h.boxes.shown.isEmpty());
    QVERIFY(h.endings.isEmpty());
    QVERIFY(h.form->isVisible());
}

QTEST_MAIN(TestFontTwoFoundries)
#include "test_font_two_foundries.moc"
