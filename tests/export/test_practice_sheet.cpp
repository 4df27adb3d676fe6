// The practice sheet as a reader sees it: the PDF rendered by poppler's
// pdftoppm, its text read back by pdftotext, its fonts listed by pdffonts and
// its pages counted by pdfinfo.

#include "CopybookCell.h"
#include "LessonCatalogue.h"
#include "PracticeSheet.h"
#include "SheetLayout.h"
#include "StrokeLibrary.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Dpi = 150;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return u"<%1 failed: %2>"_s.arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    const QRegularExpression pages(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption);
    return pages.match(run(u"" PDFINFO ""_s, {pdf})).captured(1).toInt();
}

// Writes the practice sheet of subject to path; whether it was made and
// written whole.
bool writeSheet(const SheetSubject &subject, const QString &path)
{
    const QByteArray pdf = PracticeSheet(subject).toPdf();
    QFile file(path);
    return !pdf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush();
}

QImage renderPage(const QString &pdf, int page, const QString &stem)
{
    const QString n = QString::number(page);
    run(u"" PDFTOPPM ""_s, {u"-r"_s, QString::number(Dpi), u"-f"_s, n, u"-l"_s, n, u"-png"_s,
                           u"-singlefile"_s, pdf, stem});
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

int px(double mm)
{
    return int(std::lround(mm * Dpi / 25.4));
}

QRect pixels(const QRectF &mm)
{
    return QRect(QPoint(px(mm.left()), px(mm.top())), QPoint(px(mm.right()) - 1, px(mm.bottom()) - 1));
}

bool isGreen(QRgb c)
{
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
}
bool isRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}
bool isBlack(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isGrey(QRgb c)
{
    return qAbs(qRed(c) - qGreen(c)) < 12 && qAbs(qGreen(c) - qBlue(c)) < 12 && qGray(c) > 140
           && qGray(c) < 235;
}

struct Ink {
    int black = 0;
    int red = 0;
    int grey = 0;
    int total() const { return black + red + grey; }
};

// The ink inside a cell, its frame left out.
Ink inkIn(const QImage &image, const QRectF &cellMm)
{
    Ink ink;
    const QRect r = pixels(cellMm).adjusted(3, 3, -3, -3);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            ink.black += isBlack(c);
            ink.red += isRed(c);
            ink.grey += isGrey(c);
        }
    }
    return ink;
}

// How much of a line, sampled every pixel from a to b, is green: the solid
// frame all along, the dashed centre lines about half of it.
double greenAlong(const QImage &image, QPointF aMm, QPointF bMm)
{
    const QPoint a(px(aMm.x()), px(aMm.y()));
    const QPoint b(px(bMm.x()), px(bMm.y()));
    const int steps = std::max(qAbs(b.x() - a.x()), qAbs(b.y() - a.y()));
    int green = 0;
    int samples = 0;
    for (int i = 2; i <= steps - 2; ++i) {
        const int x = a.x() + (b.x() - a.x()) * i / steps;
        const int y = a.y() + (b.y() - a.y()) * i / steps;
        // The line may fall between two pixel rows or columns.
        bool any = false;
        for (int d = -1; d <= 1; ++d)
            any = any || isGreen(image.pixel(a.x() == b.x() ? x + d : x, a.y() == b.y() ? y + d : y));
        green += any;
        ++samples;
    }
    return samples == 0 ? 0.0 : double(green) / samples;
}

// Maps the stroke data onto the ink of a cell that shows every stroke: the
// box of the outlines onto the box of the ink (in page pixels), y turned
// downwards. Invalid when the ink is not the data's shape.
std::optional<QTransform> fitToInk(const QImage &page, const QRect &cell, const CharacterStrokes &strokes,
                                   bool (*ink)(QRgb))
{
    QRect box;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (ink(page.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    QRectF data;
    for (const Stroke &stroke : strokes.strokes)
        data |= stroke.outline.boundingRect();
    if (box.isEmpty() || data.isEmpty())
        return std::nullopt;
    const double scale = box.width() / data.width();
    if (std::abs(box.height() / data.height() - scale) > 0.08 * scale)
        return std::nullopt;
    return QTransform(scale, 0, 0, -scale, box.left() - data.left() * scale, box.top() + data.bottom() * scale);
}

// The pixels of cell (in page pixels) that the given strokes cover, mapped
// by toPage, widened by `widen` pixels all round.
QImage coverage(const QRect &cell, const CharacterStrokes &strokes, int from, int to, const QTransform &toPage,
                int widen)
{
    QImage mask(cell.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.translate(-cell.topLeft());
    for (int i = from; i < to; ++i) {
        const QPainterPath path = toPage.map(strokes.strokes[std::size_t(i)].outline);
        painter.fillPath(path, Qt::white);
        if (widen > 0)
            painter.strokePath(path, QPen(Qt::white, 2 * widen));
    }
    return mask;
}

// What a cell shows of the strokes [from, to) in one ink, judged against
// the outlines filled here: nearly all of that ink lies on them (within 2
// pixels) and it covers at least half of what they cover, less what `over`
// covers. An empty string when all holds.
QString inkFaults(const QImage &page, const QRect &cell, const CharacterStrokes &strokes, int from, int to,
                  const QImage &over, const QTransform &toPage, bool (*ink)(QRgb), const char *what)
{
    const QImage near = coverage(cell, strokes, from, to, toPage, 2);
    const QImage on = coverage(cell, strokes, from, to, toPage, 0);
    int inked = 0, inkedNear = 0, area = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const bool here = ink(page.pixel(cell.left() + x, cell.top() + y));
            inked += here;
            inkedNear += here && qGray(near.pixel(x, y)) > 0;
            area += qGray(on.pixel(x, y)) > 127 && (over.isNull() || qGray(over.pixel(x, y)) == 0);
        }
    }
    if (inked - inkedNear > std::max(3, inked / 20) || inked < area / 2)
        return u"%1: %2 pixels, %3 near strokes %4-%5, which cover %6"_s.arg(QString::fromLatin1(what))
            .arg(inked).arg(inkedNear).arg(from + 1).arg(to).arg(area);
    return {};
}

} // namespace

class TestPracticeSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageCountFitsTheSubject_data();
    void pageCountFitsTheSubject();
    void firstPageOfALesson();
    void textsStaySearchable();
    void pinyinStandsOnFourLines();
    void notesAndNameLine();
    void strokeCellsShowTheStrokeData();
    void inksPrintApartInGrey();
    void emptySubjectMakesNoDocument();

private:
    QTemporaryDir m_dir;
};

void TestPracticeSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFontInfo(QFont(u"楷体_GB2312"_s)).family() == u"楷体_GB2312"_s,
             "the test fontconfig provides 楷体_GB2312");
}

void TestPracticeSheet::pageCountFitsTheSubject_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");
    // Three characters to a page, each lesson on pages of its own.
    const auto pagesOf = [](int first, int last) {
        int pages = 0;
        for (int lesson = first; lesson <= last; ++lesson)
            pages += (LessonCatalogue::length(lesson) + 2) / 3;
        return pages;
    };
    QTest::newRow("lesson of 6") << u"第1册第3课"_s << 2;
    QTest::newRow("lesson of 7") << u"第1册第4课"_s << 3;
    QTest::newRow("lesson of 14") << u"第2册识字学词学句二3"_s << 5;
    QTest::newRow("three characters") << u"山水火"_s << 1;
    QTest::newRow("four characters") << u"山水火田"_s << 2;
    QTest::newRow("volume 1") << u"第1册"_s << pagesOf(1, 23);
}

void TestPracticeSheet::pageCountFitsTheSubject()
{
    QFETCH(QString, text);
    QFETCH(int, pages);

    const PracticeSheet sheet(*resolveSheetSubject(text).subject);
    QCOMPARE(sheet.pageCount(), pages);
    const QByteArray pdf = sheet.toPdf();
    QVERIFY(pdf.startsWith("%PDF-"));
    const QString path = m_dir.filePath(u"count.pdf"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QCOMPARE(pageCount(path), pages);
}

// Page 1 of 第1册第3课 (比巴长好把伞): three blocks, 比 巴 长, each checked
// against the layout.
void TestPracticeSheet::firstPageOfALesson()
{
    const SheetSubject subject = *resolveSheetSubject(u"第1册第3课"_s).subject;
    const QString path = m_dir.filePath(u"lesson.pdf"_s);
    QVERIFY(writeSheet(subject, path));
    const QImage page = renderPage(path, 1, m_dir.filePath(u"lesson-1"_s));
    // Qt gives A4 as 595 × 842 points, a hair off 210 × 297 mm.
    QVERIFY(qAbs(page.width() - px(210)) <= 1 && qAbs(page.height() - px(297)) <= 1);

    for (int slot = 0; slot < 3; ++slot) {
        const SheetCharacter &character = subject.sections.front().characters[std::size_t(slot)];
        const int strokes = int(character.strokes.strokes.size());
        const sheet::Block b = sheet::block(slot, strokes);
        const QByteArray where = character.glyph.toUtf8();

        // The grid: every frame solid along all four sides, the centre lines
        // dashed, and nothing green just inside the frame.
        std::vector<QRectF> cells = {b.model};
        cells.insert(cells.end(), b.sequence.begin(), b.sequence.end());
        cells.insert(cells.end(), b.tracing.begin(), b.tracing.end());
        cells.insert(cells.end(), b.writing.begin(), b.writing.end());
        for (const QRectF &c : cells) {
            QVERIFY2(greenAlong(page, c.topLeft(), c.topRight()) > 0.95, where);
            QVERIFY2(greenAlong(page, c.bottomLeft(), c.bottomRight()) > 0.95, where);
            QVERIFY2(greenAlong(page, c.topLeft(), c.bottomLeft()) > 0.95, where);
            QVERIFY2(greenAlong(page, c.topRight(), c.bottomRight()) > 0.95, where);
            const double across = greenAlong(page, QPointF(c.left(), c.center().y()),
                                             QPointF(c.right(), c.center().y()));
            QVERIFY2(across > 0.3 && across < 0.9, where);
            const QPointF in(2.0 * 25.4 / Dpi, 2.0 * 25.4 / Dpi);
            QVERIFY2(greenAlong(page, c.topLeft() + in, QPointF(c.center().x() - in.x(), c.top() + in.y())) < 0.05,
                     where);
        }

        // The model cell holds the character in black, and only it.
        const Ink model = inkIn(page, b.model);
        QVERIFY2(model.black > pixels(b.model).width() * pixels(b.model).height() / 20, where);
        QCOMPARE(model.red, 0);

        // The sequence grows stroke by stroke, the newest stroke red; the
        // last cell shows at least as much ink as the model scaled to its
        // size (small cells blur their strokes a little wider).
        int previous = 0;
        for (int i = 0; i < strokes; ++i) {
            const Ink ink = inkIn(page, b.sequence[std::size_t(i)]);
            QVERIFY2(ink.red > 5, where);
            QVERIFY2(ink.total() > previous, where);
            if (i == 0)
                QVERIFY2(ink.black < ink.red / 4, where);
            previous = ink.total();
        }
        const double scale = b.sequence.back().width() / b.model.width();
        QVERIFY2(previous > 0.9 * model.black * scale * scale, where);

        // Grey copies to trace, then empty cells.
        for (std::size_t i = 0; i < b.tracing.size(); ++i) {
            const Ink tracing = inkIn(page, b.tracing[i]);
            QVERIFY2(tracing.grey > model.black / 4, where);
            QCOMPARE(tracing.black + tracing.red, 0);
            QCOMPARE(inkIn(page, b.writing[i]).total(), 0);
        }
    }

    // Nothing below the last block.
    const Ink below = inkIn(page, QRectF(0, sheet::block(2, 1).bounds.bottom() + 1, 210, 10));
    QCOMPARE(below.total(), 0);
}

// The texts are real text: a reader finds the lesson, the page numbers, the
// pinyin and the characters, in reading order.
void TestPracticeSheet::textsStaySearchable()
{
    const QString path = m_dir.filePath(u"text.pdf"_s);
    QVERIFY(writeSheet(*resolveSheetSubject(u"第1册第3课"_s).subject, path));
    const QString text = run(u"" PDFTOTEXT ""_s, {path, u"-"_s}).simplified();
    const QStringList wanted = {u"第1册第3课"_s, u"bǐ"_s, u"比"_s, u"bā"_s, u"巴"_s, u"cháng"_s, u"长"_s,
                                u"第1册第3课"_s, u"hǎo"_s, u"好"_s, u"bǎ"_s, u"sǎn"_s, u"伞"_s};
    qsizetype at = 0;
    for (const QString &w : wanted) {
        const qsizetype found = text.indexOf(w, at);
        QVERIFY2(found >= 0, qPrintable(w + u" in "_s + text));
        at = found + w.size();
    }
    // The page numbers, each on its page (where on it is the reader's choice).
    const qsizetype secondPage = text.indexOf(u"hǎo"_s);
    QVERIFY(text.indexOf(u"第1页，共2页"_s) >= 0 && text.indexOf(u"第1页，共2页"_s) < secondPage);
    QVERIFY(text.indexOf(u"第2页，共2页"_s) > text.lastIndexOf(u"cháng"_s));
    // The grey copies and the stroke cells are drawings, not text: 比 is
    // the model and its two words.
    QCOMPARE(text.count(u'比'), 3);
}

// Page 1 of 第1册第3课 (比 bǐ, 巴 bā, 长 cháng): above each model cell four
// equally spaced lines, the pinyin between the first and the last, the
// letters standing on the third and only the g of cháng reaching below it;
// set in SIL Andika, whose ɑ and ɡ are the one-storey forms pupils write.
void TestPracticeSheet::pinyinStandsOnFourLines()
{
    const SheetSubject subject = *resolveSheetSubject(u"第1册第3课"_s).subject;
    const QString path = m_dir.filePath(u"pinyin.pdf"_s);
    QVERIFY(writeSheet(subject, path));
    QVERIFY2(run(u"" PDFFONTS ""_s, {path}).contains(u"Andika"_s), "the pinyin face is embedded");
    const QImage page = renderPage(path, 1, m_dir.filePath(u"pinyin-1"_s));

    const QList<QPair<QString, bool>> syllables{{u"bǐ"_s, false}, {u"bā"_s, false}, {u"cháng"_s, true}};
    for (int slot = 0; slot < 3; ++slot) {
        const SheetCharacter &character = subject.sections.front().characters[std::size_t(slot)];
        QCOMPARE(character.pinyin, syllables[slot].first);
        const bool descender = syllables[slot].second;
        const sheet::Block b = sheet::block(slot, int(character.strokes.strokes.size()));
        // Everything from a little above the block to just above the model
        // cell's frame, across the width of the model cell.
        const QRect band(QPoint(px(b.model.left()) + 2, px(b.bounds.top() - 1)),
                         QPoint(px(b.model.right()) - 2, px(b.model.top()) - 3));
        const QByteArray where = character.glyph.toUtf8();

        // Rows green across at least nine tenths of the band, but where a
        // letter covers them, grouped into lines.
        std::vector<double> lines;
        int runStart = -1;
        for (int y = band.top(); y <= band.bottom() + 1; ++y) {
            int green = 0;
            int covered = 0;
            for (int x = band.left(); x <= band.right() && y <= band.bottom(); ++x) {
                green += isGreen(page.pixel(x, y));
                covered += isBlack(page.pixel(x, y));
            }
            const bool line = y <= band.bottom() && green >= band.width() / 2
                              && green + covered >= band.width() * 9 / 10;
            if (line && runStart < 0)
                runStart = y;
            if (!line && runStart >= 0) {
                lines.push_back((runStart + y - 1) / 2.0);
                runStart = -1;
            }
        }
        QVERIFY2(lines.size() == 4, where + " has " + QByteArray::number(qsizetype(lines.size())) + " lines");
        const double space = (lines[3] - lines[0]) / 3;
        QVERIFY2(space > px(2.5), where);
        for (int i = 1; i < 4; ++i)
            QVERIFY2(qAbs(lines[std::size_t(i)] - lines[std::size_t(i - 1)] - space) <= 1.0, where);

        // The black ink of the pinyin.
        int top = page.height();
        int bottom = -1;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                if (isBlack(page.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(bottom >= 0, where + " has no pinyin");
        // Tone marks and the b and h rise above the second line, not above the first.
        QVERIFY2(top < lines[1] - space / 3 && top >= lines[0] - 1, where);
        if (descender)
            QVERIFY2(bottom > lines[2] + space / 3 && bottom <= lines[3] + 1, where);
        else
            QVERIFY2(qAbs(bottom - lines[2]) <= 2, where);
    }
}

// Each block names its stroke count and word group; every page has a line
// for the pupil's name and the date. 第1册第3课 is 比巴长 on page 1 and
// 好把伞 on page 2; the counts are those the textbook gives.
void TestPracticeSheet::notesAndNameLine()
{
    const QString path = m_dir.filePath(u"notes.pdf"_s);
    QVERIFY(writeSheet(*resolveSheetSubject(u"第1册第3课"_s).subject, path));
    const QString text = run(u"" PDFTOTEXT ""_s, {path, u"-"_s}).remove(u' ');
    for (const QString &words : {u"组词：比赛，比较"_s, u"组词：尾巴，下巴"_s, u"组词：长江，长城"_s,
                                 u"组词：好人，好看"_s, u"组词：一把，火把"_s, u"组词：雨伞，打伞"_s})
        QVERIFY2(text.count(words) == 1, qPrintable(words + u" in "_s + text));
    QCOMPARE(text.count(u"共4画"_s), 3);  // 比 巴 长
    QCOMPARE(text.count(u"共6画"_s), 2);  // 好 伞
    QCOMPARE(text.count(u"共7画"_s), 1);  // 把
    // Page 1 holds 比巴长, page 2 好把伞.
    const qsizetype secondPage = text.indexOf(u"第2页"_s);
    QVERIFY(text.indexOf(u"组词：长江，长城"_s) < secondPage && text.indexOf(u"组词：好人，好看"_s) > secondPage);
    QCOMPARE(text.count(u"姓名："_s), 2);
    QCOMPARE(text.count(u"日期："_s), 2);

    // A character the lessons do not teach has its count and word group too.
    const QString otherPath = m_dir.filePath(u"other.pdf"_s);
    QVERIFY(writeSheet(*resolveSheetSubject(u"情"_s).subject, otherPath));
    const QString otherText = run(u"" PDFTOTEXT ""_s, {otherPath, u"-"_s}).remove(u' ');
    QVERIFY2(otherText.contains(u"共11画"_s) && otherText.contains(u"组词：情况，事情"_s), qPrintable(otherText));
}

// Every cell of the stroke sequence and every copy to trace of 一 (one
// stroke, the first lesson's first character) and 矗 (24 strokes, the most
// of any character) against the stroke data: in cell k stroke k in red and
// the strokes before it in black, each where the outlines lie; in the
// copies every stroke in grey. The outlines are laid on the ink of the last
// sequence cell and of the first copy, then moved with the cells.
void TestPracticeSheet::strokeCellsShowTheStrokeData()
{
    const SheetSubject subject = *resolveSheetSubject(u"一矗"_s).subject;
    const QString path = m_dir.filePath(u"strokes.pdf"_s);
    QVERIFY(writeSheet(subject, path));
    const QImage page = renderPage(path, 1, m_dir.filePath(u"strokes-1"_s));
    const auto red = [](QRgb c) { return isRed(c); };
    const auto black = [](QRgb c) { return isBlack(c); };
    const auto redOrBlack = [](QRgb c) { return isRed(c) || isBlack(c); };
    const auto grey = [](QRgb c) { return isGrey(c); };

    for (int slot = 0; slot < 2; ++slot) {
        const SheetCharacter &character = subject.sections.front().characters[std::size_t(slot)];
        const CharacterStrokes &strokes = character.strokes;
        const int count = int(strokes.strokes.size());
        const sheet::Block b = sheet::block(slot, count);
        const QByteArray where = character.glyph.toUtf8();
        const auto inside = [](const QRectF &mm) { return pixels(mm).adjusted(2, 2, -2, -2); };

        // The data's em square (1024 units, the baseline 124 above its
        // bottom, y up) stands centred in its cell.
        const QPointF emCentre(512, 388);
        const auto centred = [&](const QTransform &toPage, const QRectF &cellMm) {
            const QPointF off = toPage.map(emCentre) - cellMm.center() * Dpi / 25.4;
            return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
        };
        const std::optional<QTransform> toLast = fitToInk(page, inside(b.sequence.back()), strokes, redOrBlack);
        QVERIFY2(toLast && centred(*toLast, b.sequence.back()), where);
        for (int k = 0; k < count; ++k) {
            const QRectF &cell = b.sequence[std::size_t(k)];
            const QPointF shift = (cell.topLeft() - b.sequence.back().topLeft()) * Dpi / 25.4;
            const QTransform toPage = *toLast * QTransform::fromTranslate(shift.x(), shift.y());
            const QRect r = inside(cell);
            const QString newest = inkFaults(page, r, strokes, k, k + 1, {}, toPage, red, "red");
            QVERIFY2(newest.isEmpty(), where + " cell " + QByteArray::number(k + 1) + ": " + newest.toUtf8());
            if (k == 0)
                continue;
            const QImage covered = coverage(r, strokes, k, k + 1, toPage, 1);
            const QString earlier = inkFaults(page, r, strokes, 0, k, covered, toPage, black, "black");
            QVERIFY2(earlier.isEmpty(), where + " cell " + QByteArray::number(k + 1) + ": " + earlier.toUtf8());
        }

        const std::optional<QTransform> toFirst = fitToInk(page, inside(b.tracing.front()), strokes, grey);
        QVERIFY2(toFirst && centred(*toFirst, b.tracing.front()), where);
        for (const QRectF &cell : b.tracing) {
            const QPointF shift = (cell.topLeft() - b.tracing.front().topLeft()) * Dpi / 25.4;
            const QString copy = inkFaults(page, inside(cell), strokes, 0, count, {},
                                           *toFirst * QTransform::fromTranslate(shift.x(), shift.y()), grey, "grey");
            QVERIFY2(copy.isEmpty(), where + " copy: " + copy.toUtf8());
        }
    }
}

// On a black-and-white printer the newest stroke, the earlier strokes, the
// copies to trace and the paper stay apart.
void TestPracticeSheet::inksPrintApartInGrey()
{
    const int black = qGray(copybook::CharacterInk.rgb());
    const int red = qGray(copybook::NewStrokeInk.rgb());
    const int tracing = qGray(copybook::TracingInk.rgb());
    QVERIFY(red - black >= 50);
    QVERIFY(tracing - red >= 50);
    QVERIFY(255 - tracing >= 50);
}

void TestPracticeSheet::emptySubjectMakesNoDocument()
{
    const PracticeSheet sheet(SheetSubject{});
    QCOMPARE(sheet.pageCount(), 0);
    QVERIFY(sheet.toPdf().isEmpty());
}

QTEST_MAIN(TestPracticeSheet)
#include "test_practice_sheet.moc"
