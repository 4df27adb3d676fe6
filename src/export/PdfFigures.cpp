#include "PdfFigures.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// A number as a PDF writes it: whole numbers without a point, others with
// up to nine decimals.
QByteArray pdfNumber(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QByteArray::number(qint64(value));
    QByteArray text = QByteArray::number(value, 'f', 9);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Path operators as Qt's PDF engine writes them: a subpath that ends where
// it began is closed with h, and the fill follows the path's rule.
QByteArray pathContent(const QPainterPath &path)
{
    QByteArray out;
    const auto point = [&out](double x, double y) { out += pdfNumber(x) + ' ' + pdfNumber(y) + ' '; };
    int start = -1;
    const auto closeIfBack = [&](int last) {
        if (start >= 0 && path.elementAt(start).x == path.elementAt(last).x
            && path.elementAt(start).y == path.elementAt(last).y)
            out += "h\n";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                closeIfBack(i - 1);
            point(e.x, e.y);
            out += "m\n";
            start = i;
            break;
        case QPainterPath::LineToElement:
            point(e.x, e.y);
            out += "l\n";
            break;
        case QPainterPath::CurveToElement:
            for (int k = 0; k < 3 && i + k < path.elementCount(); ++k)
                point(path.elementAt(i + k).x, path.elementAt(i + k).y);
            out += "c\n";
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (path.elementCount() > 0)
        closeIfBack(path.elementCount() - 1);
    out += path.fillRule() == Qt::WindingFill ? "f\n" : "f*\n";
    return out;
}

// Flate, as /FlateDecode reads it: qCompress's zlib stream without the
// length it puts in front.
QByteArray deflated(const QByteArray &data)
{
    return qCompress(data, 9).sliced(4);
}

enum class Data { Plain, Deflated };

QByteArray streamObject(int number, const QByteArray &dictionary, const QByteArray &bytes, Data data)
{
    QByteArray out = QByteArray::number(number) + " 0 obj\n<<\n" + dictionary;
    out += "/Length " + QByteArray::number(bytes.size()) + '\n';
    if (data == Data::Deflated)
        out += "/Filter /FlateDecode\n";
    out += ">>\nstream\n" + bytes + "\nendstream\nendobj\n";
    return out;
}

// The parts of a document from QPdfWriter that the update needs.
class QtDocument {
public:
    explicit QtDocument(QByteArrayView pdf) : m_pdf(pdf) {}

    // Reads the cross-reference table, the trailer and the page tree.
    bool read()
    {
        if (!m_pdf.startsWith("%PDF-1."))
            return fail(u"it does not begin as a PDF does"_s);
        const qsizetype startxref = m_pdf.lastIndexOf(QByteArrayView("startxref"));
        if (startxref < 0 || m_pdf.size() - startxref > 40)
            return fail(u"it has no startxref at its end"_s);
        qsizetype at = startxref + 9;
        const std::optional<qint64> xref = numberAt(at);
        if (!xref || !m_pdf.sliced(at).trimmed().startsWith("%%EOF"))
            return fail(u"its startxref is not followed by an offset and %%EOF"_s);
        m_xref = *xref;
        if (!readXref())
            return false;
        const std::optional<QByteArrayView> catalog = object(m_root);
        if (!catalog)
            return false;
        const std::optional<int> pages = reference(*catalog, "/Pages");
        if (!catalog->contains("/Type /Catalog") || !pages)
            return fail(u"its catalogue names no page tree"_s);
        const std::optional<QByteArrayView> tree = object(*pages);
        if (!tree)
            return false;
        return readKids(*tree);
    }

    QString error() const { return m_error; }
    qint64 xrefOffset() const { return m_xref; }
    int size() const { return m_size; }
    int root() const { return m_root; }
    int info() const { return m_info; }
    const std::vector<int> &pages() const { return m_pages; }

    // The dictionary of object `number`, from << to >>; nullopt when it
    // is not one.
    std::optional<QByteArrayView> object(int number)
    {
        if (number <= 0 || number >= int(m_offsets.size()) || m_offsets[std::size_t(number)] < 0) {
            fail(u"object %1 is not in its cross-reference table"_s.arg(number));
            return std::nullopt;
        }
        const qint64 offset = m_offsets[std::size_t(number)];
        const QByteArray head = QByteArray::number(number) + " 0 obj\n<<";
        if (offset > m_pdf.size() || !m_pdf.sliced(offset).startsWith(head)) {
            fail(u"object %1 is not where its cross-reference table says"_s.arg(number));
            return std::nullopt;
        }
        const qsizetype begin = offset + head.size() - 2;
        const qsizetype end = m_pdf.indexOf(QByteArrayView(">>\nendobj"), begin);
        if (end < 0 || m_pdf.sliced(begin, end - begin).contains("stream")) {
            fail(u"object %1 is not a dictionary"_s.arg(number));
            return std::nullopt;
        }
        return m_pdf.sliced(begin, end + 2 - begin);
    }

    bool fail(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = error;
        return false;
    }

    // The object that key names in dictionary ("/Key N 0 R"), if it names
    // one and only one.
    static std::optional<int> reference(QByteArrayView dictionary, QByteArrayView key)
    {
        const qsizetype at = dictionary.indexOf(key);
        if (at < 0 || dictionary.indexOf(key, at + 1) >= 0)
            return std::nullopt;
        qsizetype pos = at + key.size();
        if (pos < dictionary.size() && dictionary[pos] != ' ')
            return std::nullopt;
        const std::optional<qint64> number = numberAt(dictionary, pos);
        const std::optional<qint64> generation = numberAt(dictionary, pos);
        if (!number || *number <= 0 || *number > 0x7fffffff || generation != 0)
            return std::nullopt;
        while (pos < dictionary.size() && dictionary[pos] == ' ')
            ++pos;
        if (pos >= dictionary.size() || dictionary[pos] != 'R')
            return std::nullopt;
        return int(*number);
    }

    // A whole number after any white space at pos, pos moved past it.
    static std::optional<qint64> numberAt(QByteArrayView text, qsizetype &pos)
    {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        const qsizetype begin = pos;
        qint64 value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - begin < 15)
            value = value * 10 + (text[pos++] - '0');
        if (pos == begin)
            return std::nullopt;
        return value;
    }

private:
    std::optional<qint64> numberAt(qsizetype &pos) const { return numberAt(m_pdf, pos); }

    bool readXref()
    {
        if (m_xref >= m_pdf.size() || !m_pdf.sliced(m_xref).startsWith("xref\n0 "))
            return fail(u"it has no cross-reference table where startxref points"_s);
        qsizetype at = m_xref + 7;
        const std::optional<qint64> count = numberAt(at);
        if (!count || *count < 1 || *count > 1000000 || at >= m_pdf.size() || m_pdf[at] != '\n')
            return fail(u"its cross-reference table is not one section from object 0"_s);
        ++at;
        constexpr int Entry = 20;
        if (m_pdf.size() - at < *count * Entry)
            return fail(u"its cross-reference table is cut short"_s);
        m_offsets.assign(std::size_t(*count), -1);
        for (qint64 i = 0; i < *count; ++i, at += Entry) {
            const QByteArrayView entry = m_pdf.sliced(at, Entry);
            qsizetype pos = 0;
            const std::optional<qint64> offset = numberAt(entry, pos);
            const bool used = entry.sliced(10, 10) == QByteArrayView(" 00000 n \n");
            const bool free = entry.sliced(10, 10) == QByteArrayView(" 65535 f \n") && i == 0;
            if (!offset || pos != 10 || (!used && !free))
                return fail(u"entry %1 of its cross-reference table is not as QPdfWriter writes it"_s.arg(i));
            if (used)
                m_offsets[std::size_t(i)] = *offset;
        }
        if (!m_pdf.sliced(at).startsWith("trailer\n<<"))
            return fail(u"its cross-reference table is not followed by a trailer"_s);
        const qsizetype end = m_pdf.indexOf(QByteArrayView(">>"), at);
        const QByteArrayView trailer = m_pdf.sliced(at, end < 0 ? 0 : end - at);
        qsizetype sizeAt = trailer.indexOf("/Size ");
        const std::optional<qint64> size = sizeAt < 0 ? std::nullopt : numberAt(trailer, sizeAt += 6);
        const std::optional<int> root = reference(trailer, "/Root");
        if (!size || *size != *count || !root || trailer.contains("/Prev") || trailer.contains("/Encrypt"))
            return fail(u"its trailer is not as QPdfWriter writes it"_s);
        m_size = int(*size);
        m_root = *root;
        m_info = reference(trailer, "/Info").value_or(0);
        return true;
    }

    bool readKids(QByteArrayView tree)
    {
        qsizetype at = tree.indexOf("/Kids");
        const qsizetype open = at < 0 ? -1 : tree.indexOf('[', at);
        const qsizetype close = open < 0 ? -1 : tree.indexOf(']', open);
        if (!tree.contains("/Type /Pages") || close < 0)
            return fail(u"its page tree lists no pages"_s);
        at = open + 1;
        while (true) {
            const std::optional<qint64> number = numberAt(tree, at);
            if (!number)
                break;
            const std::optional<qint64> generation = numberAt(tree, at);
            while (at < close && (tree[at] == ' ' || tree[at] == '\n'))
                ++at;
            if (generation != 0 || at >= close || tree[at] != 'R' || *number <= 0 || *number >= m_size)
                return fail(u"its page tree is not a list of pages"_s);
            ++at;
            m_pages.push_back(int(*number));
        }
        while (at < close && (tree[at] == ' ' || tree[at] == '\n'))
            ++at;
        qsizetype countAt = tree.indexOf("/Count ");
        const std::optional<qint64> count = countAt < 0 ? std::nullopt : numberAt(tree, countAt += 7);
        if (at != close || m_pages.empty() || count != qint64(m_pages.size()))
            return fail(u"its page tree is not a list of pages"_s);
        return true;
    }

    QByteArrayView m_pdf;
    qint64 m_xref = 0;
    std::vector<qint64> m_offsets;
    int m_size = 0;
    int m_root = 0;
    int m_info = 0;
    std::vector<int> m_pages;
    QString m_error;
};

// The page's height in points from its media box "[0 0 w h]".
std::optional<double> pageHeight(QByteArrayView page)
{
    const qsizetype at = page.indexOf("/MediaBox [0 0 ");
    const qsizetype end = at < 0 ? -1 : page.indexOf(']', at);
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> parts = page.sliced(at + 15, end - at - 15).toByteArray().simplified().split(' ');
    bool ok = false;
    const double height = parts.size() == 2 ? parts[1].toDouble(&ok) : 0.0;
    if (!ok || height <= 0)
        return std::nullopt;
    return height;
}

} // namespace

PdfFigures::PdfFigures(int deviceDpi) : m_deviceDpi(deviceDpi) {}

int PdfFigures::add(const QPainterPath &path)
{
    // A reader clips a form to its box: leave room for antialiasing at any
    // resolution a page is shown at.
    const int room = std::max(4, m_deviceDpi / 20);
    const QRectF bounds = path.controlPointRect();
    const QRect box(QPoint(int(std::floor(bounds.left())) - room, int(std::floor(bounds.top())) - room),
                    QPoint(int(std::ceil(bounds.right())) + room, int(std::ceil(bounds.bottom())) + room));
    m_figures.push_back(Figure{deflated(pathContent(path)), box});
    return int(m_figures.size()) - 1;
}

void PdfFigures::place(int page, int figure, QPoint origin, const QColor &ink)
{
    m_placements.push_back(Placement{page, figure, origin, ink.rgb()});
}

bool PdfFigures::appendTo(QByteArray &pdf, QString &error)
{
    if (m_placements.empty())
        return true;
    QtDocument document(pdf);
    const auto failure = [&error](const QString &why) {
        error = u"the PDF from Qt cannot take the strokes: %1"_s.arg(why);
        return false;
    };
    if (!document.read())
        return failure(document.error());

    const std::vector<int> &pages = document.pages();
    std::vector<std::vector<const Placement *>> onPage(pages.size());
    for (const Placement &p : m_placements) {
        if (p.page < 0 || p.page >= int(pages.size()) || p.figure < 0 || p.figure >= count())
            return failure(u"a stroke is placed on page %1 of %2"_s.arg(p.page + 1).arg(pages.size()));
        onPage[std::size_t(p.page)].push_back(&p);
    }

    // Every page that gets figures, read and checked before anything is
    // written.
    struct PageUpdate {
        int page;
        int number;
        int contents;
        int resources;
        double height;
        QByteArray dictionary;
        QByteArray resourcesDictionary;
        qsizetype xobjects;
    };
    std::vector<PageUpdate> updates;
    std::set<int> rewritten;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (onPage[i].empty())
            continue;
        const int pageNumber = pages[i];
        const std::optional<QByteArrayView> page = document.object(pageNumber);
        if (!page)
            return failure(document.error());
        const std::optional<int> contents = QtDocument::reference(*page, "/Contents");
        const std::optional<int> resourcesNumber = QtDocument::reference(*page, "/Resources");
        const std::optional<double> height = pageHeight(*page);
        if (!page->contains("/Type /Page\n") || !contents || !resourcesNumber || !height)
            return failure(u"page %1 is not as QPdfWriter writes it"_s.arg(i + 1));
        const std::optional<QByteArrayView> resources = document.object(*resourcesNumber);
        if (!resources)
            return failure(document.error());
        const qsizetype xobjects = resources->indexOf("/XObject <<\n>>");
        if (xobjects < 0 || resources->indexOf("/XObject", xobjects + 1) >= 0)
            return failure(u"the resources of page %1 are not as QPdfWriter writes them"_s.arg(i + 1));
        if (!rewritten.insert(pageNumber).second || !rewritten.insert(*resourcesNumber).second)
            return failure(u"page %1 shares its objects with another page"_s.arg(i + 1));
        updates.push_back(PageUpdate{int(i), pageNumber, *contents, *resourcesNumber, *height, page->toByteArray(),
                                     resources->toByteArray(), xobjects});
    }

    // The new objects, written straight after Qt's bytes: the q that opens
    // every page's wrapping, the forms (each let go once written), then per
    // page its figures' content; the pages and their resources keep their
    // numbers in their new versions.
    const qint64 previousXref = document.xrefOffset();
    const int root = document.root();
    const int info = document.info();
    std::vector<std::pair<int, qint64>> offsets;
    const auto add = [&](int number, const QByteArray &bytes) {
        offsets.emplace_back(number, pdf.size());
        pdf += bytes;
    };
    int next = document.size();
    const int opening = next++;
    add(opening, streamObject(opening, {}, "q", Data::Plain));

    std::vector<int> formNumber(m_figures.size(), 0);
    for (const Placement &p : m_placements) {
        int &number = formNumber[std::size_t(p.figure)];
        if (number != 0)
            continue;
        number = next++;
        Figure &f = m_figures[std::size_t(p.figure)];
        const QByteArray dictionary = "/Type /XObject\n/Subtype /Form\n/BBox [" + pdfNumber(f.box.left()) + ' '
                                      + pdfNumber(f.box.top()) + ' ' + pdfNumber(f.box.right() + 1) + ' '
                                      + pdfNumber(f.box.bottom() + 1) + "]\n/Resources <<\n>>\n";
        add(number, streamObject(number, dictionary, f.content, Data::Deflated));
        f.content = QByteArray();
    }

    const double toPoints = 72.0 / m_deviceDpi;
    for (const PageUpdate &u : updates) {
        // Qt's drawing closes its q; then the figures, cell by cell.
        QByteArray content = "Q\nq\n" + pdfNumber(toPoints) + " 0 0 " + pdfNumber(-toPoints) + " 0 "
                             + pdfNumber(u.height) + " cm\n";
        std::set<int> named;
        QByteArray names;
        std::optional<QPoint> origin;
        std::optional<QRgb> ink;
        for (const Placement *p : onPage[std::size_t(u.page)]) {
            if (!origin || *origin != p->origin) {
                if (origin)
                    content += "Q\n";
                content += "q\n1 0 0 1 " + pdfNumber(p->origin.x()) + ' ' + pdfNumber(p->origin.y()) + " cm\n";
                origin = p->origin;
                ink.reset();
            }
            if (!ink || *ink != p->ink) {
                content += pdfNumber(qRed(p->ink) / 255.0) + ' ' + pdfNumber(qGreen(p->ink) / 255.0) + ' '
                           + pdfNumber(qBlue(p->ink) / 255.0) + " rg\n";
                ink = p->ink;
            }
            const int form = formNumber[std::size_t(p->figure)];
            content += "/Fm" + QByteArray::number(form) + " Do\n";
            if (named.insert(form).second)
                names += "/Fm" + QByteArray::number(form) + ' ' + QByteArray::number(form) + " 0 R\n";
        }
        content += "Q\nQ\n";
        const int figures = next++;
        add(figures, streamObject(figures, {}, deflated(content), Data::Deflated));

        QByteArray newPage = u.dictionary;
        newPage.replace("/Contents " + QByteArray::number(u.contents) + " 0 R",
                        "/Contents [" + QByteArray::number(opening) + " 0 R " + QByteArray::number(u.contents)
                            + " 0 R " + QByteArray::number(figures) + " 0 R]");
        add(u.number, QByteArray::number(u.number) + " 0 obj\n" + newPage + "\nendobj\n");
        QByteArray newResources = u.resourcesDictionary;
        newResources.replace(u.xobjects, 14, "/XObject <<\n" + names + ">>");
        add(u.resources, QByteArray::number(u.resources) + " 0 obj\n" + newResources + "\nendobj\n");
    }

    // The cross-reference section of the update, in runs of consecutive
    // numbers, and the trailer that leads back to Qt's.
    std::sort(offsets.begin(), offsets.end());
    const qint64 xref = pdf.size();
    QByteArray tail = "xref\n";
    for (std::size_t i = 0; i < offsets.size();) {
        std::size_t end = i + 1;
        while (end < offsets.size() && offsets[end].first == offsets[end - 1].first + 1)
            ++end;
        tail += QByteArray::number(offsets[i].first) + ' ' + QByteArray::number(qsizetype(end - i)) + '\n';
        for (; i < end; ++i)
            tail += QByteArray::number(offsets[i].second).rightJustified(10, '0') + " 00000 n \n";
    }
    tail += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + QByteArray::number(root) + " 0 R\n";
    if (info != 0)
        tail += "/Info " + QByteArray::number(info) + " 0 R\n";
    tail += "/Prev " + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xref)
            + "\n%%EOF\n";
    pdf += tail;
    return true;
}

} // namespace tulvane
