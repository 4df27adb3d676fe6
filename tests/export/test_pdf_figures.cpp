// Figures added to a document from QPdfWriter, read back as a reader does:
// rendered by poppler's pdftoppm, so that each figure is judged by the
// pixels where it should lie, over Qt's own drawing; and documents of
// another shape refused, left as they were.

#include "PdfFigures.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// One device point is one pixel of a page rendered at this resolution.
constexpr int Dpi = 72;

// A document as the practice sheet makes one: pages of A6, each with a
// blue square at (10, 10) of side 50 and a line of text; with an image
// drawn on the first page when asked.
QByteArray qtDocument(int pages, bool image = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(10, 10, 50, 50), QColor(0, 0, 255));
        painter.drawText(QPointF(10, 150), u"page %1"_s.arg(page + 1));
        if (image && page == 0) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::yellow);
            painter.drawImage(QPointF(150, 10), picture);
        }
    }
    painter.end();
    return bytes;
}

QPainterPath square(int side, Qt::FillRule rule = Qt::WindingFill)
{
    QPainterPath path;
    path.setFillRule(rule);
    path.addRect(0, 0, side, side);
    return path;
}

// Page `page` (from 1) of pdf as pdftoppm renders it, one pixel a device point.
QImage rendered(const QByteArray &pdf, int page, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"doc.pdf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    const QString stem = dir.filePath(u"page"_s);
    const QString n = QString::number(page);
    QProcess process;
    process.start(u"" PDFTOPPM ""_s, {u"-r"_s, QString::number(Dpi), u"-aa"_s, u"no"_s, u"-aaVector"_s, u"no"_s,
                                       u"-f"_s, n, u"-l"_s, n, u"-png"_s, u"-singlefile"_s, path, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPdfFigures : public QObject {
    Q_OBJECT

private slots:
    void figuresLieWhereTheyArePlaced();
    void nothingPlacedChangesNothing();
    void otherShapesAreRefused_data();
    void otherShapesAreRefused();

private:
    QTemporaryDir m_dir;
};

// A square and a ring (a square with a square hole, filled odd-even) on two
// pages: each lies at its origin in its ink, over Qt's blue square where
// they meet, Qt's drawing elsewhere untouched; a figure placed twice is one
// form in the file.
void TestPdfFigures::figuresLieWhereTheyArePlaced()
{
    const QByteArray qt = qtDocument(2);
    QByteArray pdf = qt;
    PdfFigures figures(Dpi);
    const int box = figures.add(square(20));
    QPainterPath ring = square(40, Qt::OddEvenFill);
    ring.addRect(10, 10, 20, 20);
    const int hollow = figures.add(ring);
    figures.place(0, box, QPoint(30, 30), QColor(220, 30, 30));
    figures.place(1, box, QPoint(100, 100), QColor(0, 160, 0));
    figures.place(1, hollow, QPoint(200, 200), QColor(0, 0, 0));
    QString error;
    QVERIFY2(figures.appendTo(pdf, error), qPrintable(error));
    QVERIFY(pdf.startsWith(qt));
    QCOMPARE(pdf.count("/Subtype /Form"), 2);

    const QImage first = rendered(pdf, 1, m_dir);
    QVERIFY(!first.isNull());
    const auto near = [](QRgb c, QRgb want) {
        return qAbs(qRed(c) - qRed(want)) < 8 && qAbs(qGreen(c) - qGreen(want)) < 8
               && qAbs(qBlue(c) - qBlue(want)) < 8;
    };
    const QRgb red = qRgb(220, 30, 30), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    const QRgb green = qRgb(0, 160, 0), black = qRgb(0, 0, 0);
    const QList<std::tuple<QPoint, QRgb>> onFirst = {
        {{31, 31}, red}, {{48, 48}, red},       // the square, over Qt's
        {{28, 40}, blue}, {{52, 52}, blue},     // Qt's square beside it
        {{40, 63}, white}, {{65, 40}, white},   // nothing beyond either
    };
    for (const auto &[at, want] : onFirst)
        QVERIFY2(near(first.pixel(at), want), qPrintable(u"page 1 at %1,%2: %3"_s.arg(at.x()).arg(at.y())
                                                             .arg(first.pixel(at), 8, 16)));

    const QImage second = rendered(pdf, 2, m_dir);
    QVERIFY(!second.isNull());
    const QList<std::tuple<QPoint, QRgb>> onSecond = {
        {{101, 101}, green}, {{118, 118}, green}, {{98, 110}, white}, {{122, 110}, white},
        {{202, 202}, black}, {{237, 237}, black}, {{215, 205}, black},  // the ring
        {{220, 220}, white},                                           // its hole
        {{242, 220}, white}, {{30, 30}, blue},
    };
    for (const auto &[at, want] : onSecond)
        QVERIFY2(near(second.pixel(at), want), qPrintable(u"page 2 at %1,%2: %3"_s.arg(at.x()).arg(at.y())
                                                              .arg(second.pixel(at), 8, 16)));
}

void TestPdfFigures::nothingPlacedChangesNothing()
{
    const QByteArray qt = qtDocument(1);
    QByteArray pdf = qt;
    PdfFigures figures(Dpi);
    figures.add(square(5));
    QString error;
    QVERIFY(figures.appendTo(pdf, error));
    QCOMPARE(pdf, qt);
}

void TestPdfFigures::otherShapesAreRefused_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("page");  // figures on every page up to this one
    const QByteArray qt = qtDocument(1);
    const auto changed = [&qt](const QByteArray &from, const QByteArray &to) {
        return QByteArray(qt).replace(from, to);
    };
    const qsizetype startxref = qt.lastIndexOf("startxref\n") + 10;
    const qint64 offset = qt.mid(startxref).trimmed().split('\n').first().trimmed().toLongLong();
    QByteArray movedXref = qt;
    movedXref.replace(startxref, QByteArray::number(offset).size(), QByteArray::number(offset + 1));

    PdfFigures once(Dpi);
    once.place(0, once.add(square(5)), QPoint(1, 1), Qt::black);
    QByteArray updated = qt;
    QString error;
    once.appendTo(updated, error);

    QTest::newRow("not a PDF") << QByteArray("hello") << 0;
    QTest::newRow("cut short") << qt.left(qt.size() / 2) << 0;
    QTest::newRow("no startxref") << changed("startxref", "startxrof") << 0;
    QTest::newRow("startxref off the table") << movedXref << 0;
    QTest::newRow("an entry of another generation") << changed(" 00000 n \n", " 00001 n \n") << 0;
    QTest::newRow("encrypted") << changed("/Root", "/Encrypt 1 0 R\n/Root") << 0;
    QTest::newRow("updated before") << updated << 0;
    QTest::newRow("a page with an image") << qtDocument(1, true) << 0;
    QTest::newRow("contents of several streams") << changed("/Contents ", "/Contents [") << 0;
    QTest::newRow("a page it does not have") << qt << 1;
    QByteArray shared = qtDocument(2);
    const qsizetype firstResources = shared.indexOf("/Resources ");
    const qsizetype secondResources = shared.indexOf("/Resources ", firstResources + 1);
    const QByteArray name = shared.mid(firstResources, shared.indexOf(" 0 R", firstResources) - firstResources);
    shared.replace(secondResources, shared.indexOf(" 0 R", secondResources) - secondResources, name);
    QTest::newRow("pages sharing their resources") << shared << 1;
}

void TestPdfFigures::otherShapesAreRefused()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, page);
    const QByteArray before = pdf;
    PdfFigures figures(Dpi);
    const int figure = figures.add(square(5));
    for (int p = 0; p <= page; ++p)
        figures.place(p, figure, QPoint(1, 1), Qt::black);
    QString error;
    QVERIFY(!figures.appendTo(pdf, error));
    QVERIFY2(error.startsWith(u"the PDF from Qt cannot take the strokes: "_s), qPrintable(error));
    QVERIFY(!error.contains(u'\n'));
    QCOMPARE(pdf, before);
}

QTEST_MAIN(TestPdfFigures)
#include "test_pdf_figures.moc"
