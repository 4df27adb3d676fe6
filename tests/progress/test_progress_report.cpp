// The teacher's report, read back as a spreadsheet and a PDF reader would:
// CSV rows for every lesson character, the PDF's text through pdftotext and
// its red strokes through pdftoppm, on no results and on a few.

#include "ProgressReport.h"
#include "StrokeLibrary.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime Now(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);

CharacterResult dictation(const QString &glyph, int daysAgo, QList<int> mistakes, bool hinted = false)
{
    CharacterResult result;
    result.glyph = glyph;
    result.mode = LearningMode::Dictation;
    result.startedAt = Now.addDays(-daysAgo);
    result.duration = std::chrono::seconds(9);
    result.mistakesPerStroke = std::move(mistakes);
    result.hinted = hinted;
    return result;
}

// Now: 山 learning with its second stroke wrong three times, the last time with a
// hint, and so due again; 口 known
// and not due; 龙 (in no lesson) tried once a day ago and due 9 s from now.
QMap<QString, CharacterProgress> someProgress()
{
    QMap<QString, CharacterProgress> progress;
    const QList<CharacterResult> shan = {dictation(u"山"_s, 5, {0, 2, 0}), dictation(u"山"_s, 4, {0, 1, 0}, true)};
    const QList<CharacterResult> kou = {dictation(u"口"_s, 3, {0, 0, 0}), dictation(u"口"_s, 2, {0, 0, 0})};
    const QList<CharacterResult> long_ = {dictation(u"龙"_s, 1, {0, 0, 0, 0, 0})};
    progress.insert(u"山"_s, CharacterProgress::of(u"山"_s, shan));
    progress.insert(u"口"_s, CharacterProgress::of(u"口"_s, kou));
    progress.insert(u"龙"_s, CharacterProgress::of(u"龙"_s, long_));
    return progress;
}

// CSV lines split into fields (the report quotes none of these).
QList<QStringList> csvRows(const QByteArray &bytes)
{
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(bytes).split(u"\r\n"_s, Qt::SkipEmptyParts))
        rows.append(line.split(u','));
    return rows;
}

QString run(const char *program, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return u"failed"_s;
    return QString::fromUtf8(process.readAllStandardOutput());
}

int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    }
    return count;
}

} // namespace

class TestProgressReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvOfNothing();
    void csvOfSomeResults();
    void pdf_data();
    void pdf();
    void wrongStrokeIsRed();
};

void TestProgressReport::csvOfNothing()
{
    const QByteArray csv = ProgressReport(u"小朋友"_s, {}, Now).toCsv();
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = csvRows(csv.mid(3));
    QCOMPARE(rows.first(), (QStringList{u"课文"_s, u"字"_s, u"状态"_s, u"练习次数"_s, u"一次写对"_s, u"常错笔画"_s,
                                        u"复习日期"_s, u"需复习"_s}));
    QCOMPARE(rows.size(), 1 + 441);  // every character of every lesson (北 twice)
    QCOMPARE(rows[1], (QStringList{u"第1册看图读拼音识字1"_s, u"一"_s, u"未练"_s, u"0"_s, u"0"_s, QString(), QString(), u"否"_s}));
    for (const QStringList &row : rows.mid(1))
        QCOMPARE(row.mid(2), (QStringList{u"未练"_s, u"0"_s, u"0"_s, QString(), QString(), u"否"_s}));
}

void TestProgressReport::csvOfSomeResults()
{
    const QList<QStringList> rows = csvRows(ProgressReport(u"小明"_s, someProgress(), Now).toCsv().mid(3));
    QCOMPARE(rows.size(), 1 + 441 + 1);
    QStringList shan;
    QStringList kou;
    for (const QStringList &row : rows) {
        if (row.value(1) == u"山"_s)
            shan = row;
        if (row.value(1) == u"口"_s)
            kou = row;
    }
    // 山: a lapse (a hint) 4 days ago: due one day later.
    QCOMPARE(shan.mid(2), (QStringList{u"在学"_s, u"2"_s, u"0"_s, u"第2笔×3"_s, u"2026-03-17"_s, u"是"_s}));
    // 口: right on two days; the second recall sets 6 days from 2 days ago.
    QCOMPARE(kou.mid(2), (QStringList{u"已会"_s, u"2"_s, u"2"_s, QString(), u"2026-03-24"_s, u"否"_s}));
    QCOMPARE(rows.last(), (QStringList{u"其他"_s, u"龙"_s, u"在学"_s, u"1"_s, u"1"_s, QString(), u"2026-03-20"_s, u"否"_s}));
}

void TestProgressReport::pdf_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("no results") << false;
    QTest::newRow("some results") << true;
}

void TestProgressReport::pdf()
{
    QFETCH(bool, filled);
    const ProgressReport report(u"小明"_s, filled ? someProgress() : QMap<QString, CharacterProgress>(), Now);
    const QByteArray pdf = report.toPdf();
    QVERIFY(pdf.startsWith("%PDF-"));
    QTemporaryDir dir;
    QFile file(dir.filePath(u"report.pdf"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();

    const QString text = run(PDFTOTEXT, {file.fileName(), u"-"_s});
    QVERIFY(text.contains(u"学习报告：小明"_s));
    QVERIFY(text.contains(u"第1册看图读拼音识字1"_s));
    if (filled) {
        if (!text.contains(u"第2笔×3"_s))
            qWarning().noquote() << text.left(600);
        QVERIFY(text.contains(u"第2笔×3"_s));
        QVERIFY(text.contains(u"已会 1 字，在学 2 字，需复习 1 字"_s));
        QVERIFY(text.contains(u"练习 2 次，一次写对 2 次"_s));
    } else {
        QVERIFY(text.contains(u"已会 0 字，在学 0 字，需复习 0 字"_s));
        QVERIFY(!text.contains(u"练习"_s));
    }
    // The first page, where 山's strip is: red only where a stroke is wrong.
    QVERIFY(run(PDFTOPPM, {u"-r"_s, u"50"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-singlefile"_s, file.fileName(),
                           dir.filePath(u"page"_s)}) != u"failed"_s);
    const QImage page(dir.filePath(u"page.png"_s));
    QVERIFY(!page.isNull());
    if (filled)
        QVERIFY(redPixels(page) > 0);
    else
        QCOMPARE(redPixels(page), 0);
}

void TestProgressReport::wrongStrokeIsRed()
{
    // The red of the cell falls on the named stroke's outline, drawn here
    // from the stroke data, and covers most of it.
    constexpr int Size = 128;
    const QImage cell = ProgressReport::wrongStrokeCell(u"山"_s, 1, Size);
    QVERIFY(!cell.isNull());
    const std::optional<CharacterStrokes> strokes = StrokeLibrary::builtIn().find(U'山');
    QVERIFY(strokes);
    QImage mask(Size, Size, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.scale(Size / 1024.0, -Size / 1024.0);
        painter.translate(0, -900);
        painter.fillPath(strokes->strokes[1].outline, Qt::white);
    }
    int red = 0;
    int redOff = 0;
    int inside = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QColor c = cell.pixelColor(x, y);
            const bool isRed = c.red() > 180 && c.green() < 80;
            const bool onStroke = qGray(mask.pixel(x, y)) > 127;
            red += isRed;
            redOff += isRed && !onStroke;
            inside += onStroke;
        }
    }
    QVERIFY(red > inside * 8 / 10);
    QVERIFY(redOff < red / 10);
    QVERIFY(ProgressReport::wrongStrokeCell(u"山"_s, 3, Size).isNull());  // 山 has three strokes
    QVERIFY(ProgressReport::wrongStrokeCell(u"山"_s, -1, Size).isNull());
}

QTEST_MAIN(TestProgressReport)
#include "test_progress_report.moc"
