#include "StrokeLibrary.h"

#include <QResource>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <utility>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// The layout is described at the top of tools/strokedata/generate.py.
constexpr char Magic[4] = {'T', 'V', 'S', 'D'};
constexpr quint16 FormatVersion = 1;
constexpr quint16 FlagStrokeTypes = 0x0001;
constexpr qsizetype HeaderSize = 32;
constexpr qsizetype IndexEntrySize = 8;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr qint64 SmallestCoordinate = -32768;
constexpr qint64 LargestCoordinate = 32767;

enum Command : quint8 { MoveTo = 0, LineTo = 1, QuadTo = 2, CubicTo = 3, Close = 4 };

// The panels' 96 dots per inch.
constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr double TwipsPerPixel = 15.0;

quint16 u16At(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32At(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Reads one record front to back. Every read checks the end first; after the
// first failed read the cursor stays failed and returns zeros.
class Cursor {
public:
    Cursor(const char *begin, qsizetype size) : m_data(begin), m_size(size) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_pos == m_size; }
    qsizetype remaining() const { return m_ok ? m_size - m_pos : 0; }
    void fail() { m_ok = false; }

    quint8 byte()
    {
        if (!m_ok || m_pos >= m_size) {
            m_ok = false;
            return 0;
        }
        return static_cast<quint8>(m_data[m_pos++]);
    }

    // Unsigned LEB128 of at most five bytes holding a value below 2^32.
    quint32 varint()
    {
        quint32 value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const quint8 b = byte();
            if (!m_ok)
                return 0;
            if (shift == 28 && (b & 0xF0) != 0)
                break;  // more than 32 bits
            value |= static_cast<quint32>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return value;
        }
        m_ok = false;
        return 0;
    }

    qint32 zigzag()
    {
        const quint32 u = varint();
        return static_cast<qint32>((u >> 1) ^ (0u - (u & 1u)));
    }

    // n bytes from here, or nullptr when fewer are left.
    const char *take(qsizetype n)
    {
        if (!m_ok || n < 0 || n > m_size - m_pos) {
            m_ok = false;
            return nullptr;
        }
        const char *p = m_data + m_pos;
        m_pos += n;
        return p;
    }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// Points stored as deltas from the previous one, the first from (0, 0).
class PointReader {
public:
    explicit PointReader(Cursor &cursor) : m_cursor(cursor) {}

    QPointF next()
    {
        m_x += m_cursor.zigzag();
        m_y += m_cursor.zigzag();
        if (m_x < SmallestCoordinate || m_x > LargestCoordinate || m_y < SmallestCoordinate
            || m_y > LargestCoordinate)
            m_cursor.fail();
        return QPointF(static_cast<double>(m_x), static_cast<double>(m_y));
    }

private:
    Cursor &m_cursor;
    qint64 m_x = 0;
    qint64 m_y = 0;
};

QPainterPath readOutline(Cursor &cursor)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const quint32 count = cursor.varint();
    const char *commands = cursor.take((static_cast<qsizetype>(count) + 1) / 2);
    if (commands == nullptr || count == 0) {
        cursor.fail();
        return path;
    }
    PointReader points(cursor);
    for (quint32 i = 0; i < count && cursor.ok(); ++i) {
        const auto packed = static_cast<quint8>(commands[i / 2]);
        const quint8 command = (i % 2 == 0) ? (packed & 0x0F) : (packed >> 4);
        if (i == 0 && command != MoveTo) {
            cursor.fail();
            break;
        }
        switch (command) {
        case MoveTo:
            path.moveTo(points.next());
            break;
        case LineTo:
            path.lineTo(points.next());
            break;
        case QuadTo: {
            const QPointF control = points.next();
            path.quadTo(control, points.next());
            break;
        }
        case CubicTo: {
            const QPointF first = points.next();
            const QPointF second = points.next();
            path.cubicTo(first, second, points.next());
            break;
        }
        case Close:
            path.closeSubpath();
            break;
        default:
            cursor.fail();
        }
    }
    return path;
}

std::vector<QPointF> readMedian(Cursor &cursor)
{
    std::vector<QPointF> median;
    const quint32 count = cursor.varint();
    // A point takes at least two bytes; the check keeps a corrupt count from
    // reserving memory the record cannot fill.
    if (count < 2 || count > static_cast<quint64>(cursor.remaining()) / 2) {
        cursor.fail();
        return median;
    }
    median.reserve(count);
    PointReader points(cursor);
    for (quint32 i = 0; i < count && cursor.ok(); ++i)
        median.push_back(points.next());
    return median;
}

QByteArray embeddedData()
{
    const QResource resource(u":/tulvane/strokes/strokes.bin"_s);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    // The embedded bytes live as long as the program: no copy.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

} // namespace

const StrokeLibrary &StrokeLibrary::builtIn()
{
    static const StrokeLibrary library(embeddedData());
    return library;
}

StrokeLibrary::StrokeLibrary(QByteArray data)
    : m_data(std::move(data))
{
    const qsizetype size = m_data.size();
    if (size < HeaderSize || std::memcmp(m_data.constData(), Magic, sizeof Magic) != 0)
        return;
    if (u16At(m_data, 4) != FormatVersion)
        return;
    const quint16 flags = u16At(m_data, 6);
    if ((flags & ~FlagStrokeTypes) != 0)
        return;

    // Offsets and sizes in 64 bits, so that no sum of them can overflow.
    const qint64 count = u32At(m_data, 8);
    const qint64 index = u32At(m_data, 12);
    const qint64 records = u32At(m_data, 16);
    const qint64 recordsSize = u32At(m_data, 20);
    const qint64 stamp = u32At(m_data, 24);
    const qint64 stampSize = u32At(m_data, 28);
    const auto fits = [size](qint64 offset, qint64 length) {
        return offset >= HeaderSize && offset + length <= size;
    };
    if (!fits(index, count * IndexEntrySize) || !fits(records, recordsSize) || !fits(stamp, stampSize))
        return;

    m_count = static_cast<qsizetype>(count);
    m_index = static_cast<qsizetype>(index);
    m_records = static_cast<qsizetype>(records);
    m_recordsSize = static_cast<qsizetype>(recordsSize);
    // Code points strictly ascending (binary search relies on it), record
    // offsets ascending and inside the block, so that every record's span is
    // well formed.
    for (qsizetype i = 0; i < m_count; ++i) {
        const char32_t code = codePointAt(i);
        const qsizetype offset = recordOffsetAt(i);
        if (code > LastCodePoint || offset > m_recordsSize
            || (i > 0 && (code <= codePointAt(i - 1) || offset < recordOffsetAt(i - 1)))) {
            m_count = 0;
            return;
        }
    }
    m_stamp = static_cast<qsizetype>(stamp);
    m_stampSize = static_cast<qsizetype>(stampSize);
    m_strokeTypes = (flags & FlagStrokeTypes) != 0;
    m_valid = true;
}

char32_t StrokeLibrary::codePointAt(qsizetype entry) const
{
    return u32At(m_data, m_index + entry * IndexEntrySize);
}

qsizetype StrokeLibrary::recordOffsetAt(qsizetype entry) const
{
    return static_cast<qsizetype>(u32At(m_data, m_index + entry * IndexEntrySize + 4));
}

std::optional<StrokeLibrary::Span> StrokeLibrary::record(char32_t c) const
{
    if (!m_valid)
        return std::nullopt;
    qsizetype low = 0;
    qsizetype high = m_count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (codePointAt(middle) < c)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == m_count || codePointAt(low) != c)
        return std::nullopt;
    const qsizetype end = low + 1 < m_count ? recordOffsetAt(low + 1) : m_recordsSize;
    return Span{m_records + recordOffsetAt(low), m_records + end};
}

bool StrokeLibrary::contains(char32_t c) const
{
    return record(c).has_value();
}

std::vector<char32_t> StrokeLibrary::characters() const
{
    std::vector<char32_t> result;
    if (!m_valid)
        return result;
    result.reserve(static_cast<std::size_t>(m_count));
    for (qsizetype i = 0; i < m_count; ++i)
        result.push_back(codePointAt(i));
    return result;
}

QString StrokeLibrary::defaultReading(char32_t c) const
{
    const auto span = record(c);
    if (!span)
        return {};
    Cursor cursor(m_data.constData() + span->begin, span->end - span->begin);
    const quint32 length = cursor.varint();
    const char *text = cursor.take(static_cast<qsizetype>(length));
    if (text == nullptr)
        return {};
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

std::optional<CharacterStrokes> StrokeLibrary::find(char32_t c) const
{
    const auto span = record(c);
    if (!span)
        return std::nullopt;
    Cursor cursor(m_data.constData() + span->begin, span->end - span->begin);
    cursor.take(static_cast<qsizetype>(cursor.varint()));  // the reading

    CharacterStrokes result;
    result.character = c;
    const quint32 count = cursor.varint();
    // A stroke takes at least two bytes (its two counts).
    if (count == 0 || count > static_cast<quint64>(cursor.remaining()) / 2)
        return std::nullopt;
    result.strokes.reserve(count);
    for (quint32 i = 0; i < count && cursor.ok(); ++i) {
        Stroke stroke;
        if (m_strokeTypes) {
            const quint8 type = cursor.byte();
            if (type > LastStrokeTypeCode)
                return std::nullopt;
            stroke.type = static_cast<StrokeType>(type);
        }
        stroke.outline = readOutline(cursor);
        stroke.median = readMedian(cursor);
        result.strokes.push_back(std::move(stroke));
    }
    if (!cursor.atEnd())
        return std::nullopt;
    return result;
}

QString StrokeLibrary::stamp() const
{
    if (!m_valid)
        return {};
    return QString::fromUtf8(m_data.constData() + m_stamp, m_stampSize);
}

QTransform dataToEmSquare(QPointF topLeft, double em)
{
    const double scale = em / StrokeDataEm;
    return QTransform(scale, 0, 0, -scale, topLeft.x(), topLeft.y() + StrokeDataAscender * scale);
}

QTransform dataToTwips(QPointF origin, double points)
{
    const double emPixels = std::floor(points * PixelsPerPoint + 0.5);
    return dataToEmSquare(origin, emPixels * TwipsPerPixel);
}

} // namespace tulvane
