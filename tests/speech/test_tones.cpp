// Every lesson reading said by the program's voice, heard by the tests' own
// pitch tracker: each tone must be heard as itself.
#include "LessonToneCheck.h"

#include <QTest>

class TestTones : public QObject {
    Q_OBJECT
private slots:
    void lessonReadingsSoundTheirTones();
};

void TestTones::lessonReadingsSoundTheirTones()
{
    const ToneTable table = checkLessonReadings(QStringLiteral(TULVANE_SOURCE_DIR));
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    QCOMPARE(table.readings, 440);
    qInfo().noquote() << table.text() << "misheard:" << table.misheard;
    for (int tone = 1; tone <= 4; ++tone) {
        QVERIFY(table.count[tone] > 0);
        QVERIFY2(table.right[tone] * 100 >= table.count[tone] * 95, qPrintable(table.text()));
    }
}

QTEST_GUILESS_MAIN(TestTones)
#include "test_tones.moc"
