#include "PracticeSheet.h"

#include "CopybookCell.h"
#include "Glyph.h"
#include "PdfFigures.h"
#include "SheetLayout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString FaceFamily = KaitiFamily.toString();
// Pupils learn to write pinyin with a one-storey ɑ and ɡ, as SIL Andika, a
// face made for beginning readers, draws them (Debian's fonts-sil-andika).
// The KaiTi face would draw marked vowels (ǎ, ǚ) full width besides.
const QString PinyinFamily = u"Andika"_s;

constexpr double HeaderTitleEm = 6.0;   // millimetres
constexpr double PageNumberEm = 4.5;
constexpr double NameLineEm = 4.5;
constexpr double NotesEm = 4.5;
constexpr double ModelFrame = 0.45;
constexpr double CellFrame = 0.3;
constexpr double HeaderRule = 0.3;
constexpr double PinyinRule = 0.2;
constexpr double NameRule = 0.25;
constexpr double NameBlank = 45.0;      // the line to write the name on
constexpr double DateBlank = 35.0;

// Paints in millimetres on a device of any resolution.
class PageCanvas {
public:
    explicit PageCanvas(QPainter &painter) : m_painter(painter)
    {
        const double unit = painter.device()->width() / sheet::PageSize.width();
        painter.scale(unit, unit);
        m_pointsPerUnit = 72.0 / painter.device()->logicalDpiY();
    }

    // The face at an em of `em` millimetres: sizes are given to Qt in points
    // of the device, which the painter's scale then brings to millimetres.
    QFont face(double em, const QString &family = FaceFamily) const
    {
        QFont font(family);
        font.setStyleHint(family == FaceFamily ? QFont::AnyStyle : QFont::SansSerif);
        font.setPointSizeF(em * m_pointsPerUnit);
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    QPainter &painter() { return m_painter; }

private:
    QPainter &m_painter;
    double m_pointsPerUnit = 1.0;
};

void paintHeader(PageCanvas &canvas, const QString &title, int page, int pages)
{
    QPainter &p = canvas.painter();
    const QRectF band = sheet::header();
    p.setPen(copybook::CharacterInk);
    p.setFont(canvas.face(HeaderTitleEm));
    p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(canvas.face(PageNumberEm));
    p.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
               u"第%1页，共%2页"_s.arg(page).arg(pages));
    p.setPen(QPen(copybook::CharacterInk, HeaderRule));
    p.drawLine(band.bottomLeft(), band.bottomRight());

    // 姓名 and 日期, each followed by a line to write on, on a common baseline.
    const QRectF line = sheet::nameLine();
    const QFont font = canvas.face(NameLineEm);
    const QFontMetricsF metrics(font, p.device());
    const double baseline = line.bottom() - 1.0;
    p.setFont(font);
    p.setPen(copybook::CharacterInk);
    const auto labelAndBlank = [&](double left, const QString &label, double blank) {
        p.setPen(copybook::CharacterInk);
        p.drawText(QPointF(left, baseline), label);
        const double from = left + metrics.horizontalAdvance(label);
        p.setPen(QPen(copybook::CharacterInk, NameRule));
        p.drawLine(QPointF(from, baseline + 0.8), QPointF(from + blank, baseline + 0.8));
        return from + blank;
    };
    const double nameEnd = labelAndBlank(line.left(), u"姓名："_s, NameBlank);
    labelAndBlank(nameEnd + 10.0, u"日期："_s, DateBlank);
}

// The pinyin on its four lines: the font sized so that its x-height fills
// the middle space, standing on the third line, centred in the band (and
// narrowed when a long syllable would not fit).
void paintPinyin(PageCanvas &canvas, const sheet::Block &b, const QString &pinyin)
{
    QPainter &p = canvas.painter();
    p.setPen(QPen(copybook::GridInk, PinyinRule));
    for (const double y : b.pinyinLines)
        p.drawLine(QPointF(b.pinyin.left(), y), QPointF(b.pinyin.right(), y));
    if (pinyin.isEmpty())
        return;

    const double space = b.pinyinLines[2] - b.pinyinLines[1];
    constexpr double Probe = 10.0;
    const double xHeight = QFontMetricsF(canvas.face(Probe, PinyinFamily), p.device()).xHeight();
    const double em = xHeight > 0 ? Probe * space / xHeight : space * 2;
    QFont font = canvas.face(em, PinyinFamily);
    const QFontMetricsF metrics(font, p.device());
    const double width = metrics.horizontalAdvance(pinyin);
    double left = b.pinyin.center().x() - width / 2;
    if (width > b.pinyin.width()) {
        font.setStretch(std::max(50, int(100 * b.pinyin.width() / width)));
        left = b.pinyin.left();
    }
    p.setFont(font);
    p.setPen(copybook::CharacterInk);
    p.drawText(QPointF(left, b.pinyinLines[2]), pinyin);
}

// Beside the pinyin: how many strokes the character has and its word group.
void paintNotes(PageCanvas &canvas, const sheet::Block &b, int strokes, const QString &words)
{
    QPainter &p = canvas.painter();
    p.setFont(canvas.face(NotesEm));
    p.setPen(copybook::CharacterInk);
    QString text = u"共%1画"_s.arg(strokes);
    if (!words.isEmpty())
        text += u"　组词：%1"_s.arg(words);
    p.drawText(b.notes, Qt::AlignLeft | Qt::AlignBottom, text);
}

// The large character as text: the face's em square centred in the cell,
// exactly where dataToCell puts the stroke data.
void paintModel(PageCanvas &canvas, const QRectF &cell, const QString &glyph)
{
    QPainter &p = canvas.painter();
    const double em = sheet::glyphEm(cell);
    const QPointF topLeft = cell.center() - QPointF(em / 2, em / 2);
    p.setFont(canvas.face(em));
    p.setPen(copybook::CharacterInk);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + em * StrokeDataAscender / StrokeDataEm), glyph);
}

// The strokes of the sequence and the copies to trace, kept as figures of a
// PDF instead of painted: each stroke of a character is one figure per
// cell size, placed in every cell that shows it.
class StrokeFigures {
public:
    explicit StrokeFigures(PdfFigures &figures) : m_figures(figures) {}

    void setPage(int page) { m_page = page; }

    void place(const QPainter &painter, const QRectF &cell, const CharacterStrokes &strokes, int count,
               const QColor &earlier, const QColor &last)
    {
        const copybook::WholePointGlyph glyph = copybook::wholePointGlyph(cell, painter.worldTransform());
        const QTransform &s = glyph.shape;
        const Key key{strokes.character, s.m11(), s.m12(), s.m21(), s.m22()};
        auto found = m_first.find(key);
        if (found == m_first.end()) {
            int first = m_figures.count();
            for (const Stroke &stroke : strokes.strokes)
                m_figures.add(copybook::wholePointOutline(stroke.outline, s));
            found = m_first.emplace(key, first).first;
        }
        const int shown = std::clamp(count, 0, int(strokes.strokes.size()));
        for (int i = 0; i < shown; ++i)
            m_figures.place(m_page, found->second + i, glyph.origin, i + 1 == shown ? last : earlier);
    }

private:
    using Key = std::tuple<char32_t, double, double, double, double>;
    PdfFigures &m_figures;
    std::map<Key, int> m_first;  // a character's first figure at a size
    int m_page = 0;
};

void paintStrokes(PageCanvas &canvas, StrokeFigures *figures, const QRectF &cell, const CharacterStrokes &strokes,
                  int count, const QColor &earlier, const QColor &last)
{
    if (figures)
        figures->place(canvas.painter(), cell, strokes, count, earlier, last);
    else
        copybook::drawStrokes(canvas.painter(), cell, strokes, count, earlier, last, copybook::DevicePoints::Whole);
}

void paintBlock(PageCanvas &canvas, StrokeFigures *figures, int slot, const SheetCharacter &character)
{
    QPainter &p = canvas.painter();
    const CharacterStrokes &strokes = character.strokes;
    const int count = int(strokes.strokes.size());
    const sheet::Block b = sheet::block(slot, count);

    paintPinyin(canvas, b, character.pinyin);
    paintNotes(canvas, b, count, character.words);

    copybook::drawGrid(p, b.model, ModelFrame);
    paintModel(canvas, b.model, character.glyph);

    for (int i = 0; i < count; ++i) {
        const QRectF &cell = b.sequence[std::size_t(i)];
        copybook::drawGrid(p, cell, CellFrame);
        paintStrokes(canvas, figures, cell, strokes, i + 1, copybook::CharacterInk, copybook::NewStrokeInk);
    }
    for (const QRectF &cell : b.tracing) {
        copybook::drawGrid(p, cell, CellFrame);
        paintStrokes(canvas, figures, cell, strokes, count, copybook::TracingInk, copybook::TracingInk);
    }
    for (const QRectF &cell : b.writing)
        copybook::drawGrid(p, cell, CellFrame);
}

} // namespace

PracticeSheet::PracticeSheet(SheetSubject subject) : m_subject(std::move(subject)) {}

int PracticeSheet::pageCount() const
{
    return int(sheet::paginate(m_subject).size());
}

bool PracticeSheet::paint(QPagedPaintDevice &device) const
{
    return paintPages(device, nullptr);
}

bool PracticeSheet::paintPages(QPagedPaintDevice &device, PdfFigures *strokeFigures) const
{
    const std::vector<sheet::Page> pages = sheet::paginate(m_subject);
    if (pages.empty())
        return false;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    if (!device.setPageLayout(a4))
        return false;

    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PageCanvas canvas(painter);
    std::optional<StrokeFigures> figures;
    if (strokeFigures)
        figures.emplace(*strokeFigures);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        if (figures)
            figures->setPage(int(i));
        const sheet::Page &page = pages[i];
        const SheetSection &section = m_subject.sections[std::size_t(page.section)];
        paintHeader(canvas, section.title, int(i) + 1, int(pages.size()));
        for (int slot = 0; slot < page.count; ++slot)
            paintBlock(canvas, figures ? &*figures : nullptr, slot, section.characters[std::size_t(page.first + slot)]);
    }
    return painter.end();
}

QByteArray PracticeSheet::toPdf(QString *error) const
{
    // The strokes are drawn once each as forms of the PDF and placed by
    // reference: painted inline, the stroke sequences alone (a cell per
    // stroke, each holding every stroke before it) made the pages several
    // times longer and most of the time was spent compressing them.
    constexpr int Dpi = 1200;
    PdfFigures figures(Dpi);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(u"%1 字帖"_s.arg(m_subject.title));
        writer.setCreator(u"%1 %2"_s.arg(QCoreApplication::applicationName(),
                                          QCoreApplication::applicationVersion()).trimmed());
        writer.setResolution(Dpi);
        if (!paintPages(writer, &figures)) {
            if (error)
                *error = u"the pages could not be painted"_s;
            return {};
        }
    }
    QString why;
    if (!figures.appendTo(bytes, why)) {
        if (error)
            *error = why;
        return {};
    }
    return bytes;
}

} // namespace tulvane
