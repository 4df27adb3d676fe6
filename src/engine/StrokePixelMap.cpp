#include "StrokePixelMap.h"

#include "Palette.h"
#include "Panel.h"
#include "StrokeLibrary.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace tulvane {

namespace {

constexpr int NoStroke = -1;
// How far around the ink the outlines are looked at, in device pixels.
constexpr int NearestMargin = 8;
// How many strokes the labels tell apart: one byte each, 0 for none.
constexpr int MostLabels = 255;

// The bounding box of the StrokeInk pixels of an image; empty when it has none.
QRect inkBounds(const QImage &image)
{
    // The sizes read once: QImage's getters are calls, too slow per pixel.
    const int width = image.width();
    const int height = image.height();
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (static_cast<int>(line[x] & 0x00FFFFFFu) != StrokeInk)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels each outline holds, as stroke index + 1 in an 8-bit grey image
// of the given size (0: no outline); strokes past the 255th are not filled.
// A grey k fills as the value k exactly. Later strokes are filled first so
// that earlier ones end up on top where outlines overlap.
QImage fillOutlines(const CharacterStrokes &strokes, const QTransform &dataToDevice, QSize size)
{
    QImage labels(size, QImage::Format_Grayscale8);
    labels.fill(0);
    QPainter painter(&labels);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setTransform(dataToDevice);
    const int filled = std::min(static_cast<int>(strokes.strokes.size()), MostLabels);
    for (int i = filled - 1; i >= 0; --i)
        painter.fillPath(strokes.strokes[static_cast<std::size_t>(i)].outline, QColor(i + 1, i + 1, i + 1));
    return labels;
}

// The labels of fillOutlines() read pixel by pixel; the image's bits and
// sizes are taken once, since QImage's getters are calls, too slow per pixel.
class Labels {
public:
    explicit Labels(const QImage &image)
        : m_image(image)
        , m_bits(m_image.constBits())
        , m_stride(m_image.bytesPerLine())
        , m_width(m_image.width())
        , m_height(m_image.height())
    {
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The stroke whose outline holds (x, y), or -1.
    int at(int x, int y) const { return static_cast<int>(m_bits[static_cast<qsizetype>(y) * m_stride + x]) - 1; }

private:
    QImage m_image;
    const uchar *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};

// For the given pixels of the labels' image (offsets row by row, in
// increasing order), the stroke of the held pixel nearest to each by the
// distance between pixel centres; among equally near ones the earliest
// stroke; -1 for all when no outline holds any pixel.
//
// An exact Euclidean distance transform in two passes that carries the
// stroke along (after Felzenszwalb and Huttenlocher): the first finds, for
// a pixel, the nearest held pixel of its own column; the second, along the
// pixel's row, the lower envelope of the parabolas (x - q)^2 + g(q) of those
// column distances. The squared distance of the nearest pixel of column q
// is (x - q)^2 plus the least squared distance within the column, so taking
// the earliest stroke among a column's nearest and then among the columns
// that are nearest gives the earliest stroke among all that are nearest.
// Ties: where the envelope's parabolas meet exactly at a pixel, every one of
// them is nearest there; the envelope keeps parabolas that touch it at a
// single point, and its breakpoints are compared exactly, as fractions.
//
// Only the rows that hold wanted pixels are worked out, and only at those
// pixels. Each column is kept as its runs of held pixels, walked down as the
// rows go, so nothing the size of the image is made.
std::vector<int> nearestHeldStrokes(const Labels &labels, std::span<const int> offsets)
{
    const int width = labels.width();
    const int height = labels.height();

    // The runs of held pixels of each column, top to bottom.
    struct Run {
        int top;
        int bottom;
    };
    std::vector<std::vector<Run>> runs(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (labels.at(x, y) < 0)
                continue;
            std::vector<Run> &column = runs[static_cast<std::size_t>(x)];
            if (!column.empty() && column.back().bottom == y - 1)
                column.back().bottom = y;
            else
                column.push_back({y, y});
        }
    }
    std::vector<std::size_t> below(static_cast<std::size_t>(width), 0);  // each column's first run not above the row

    // Along a row, the lower envelope of the columns' parabolas. Each part
    // starts where it meets the one before, at start / twice the gap (a
    // fraction with a positive denominator; the first part starts at minus
    // infinity).
    struct Part {
        int column;
        long long height;  // g(q) + q^2: where the parabola meets x = 0, less x^2
        int stroke;
        long long start;
        long long gap2;    // 2 (q - p) of the part before; 0 for the first
    };
    std::vector<Part> envelope;
    envelope.reserve(static_cast<std::size_t>(width));
    // Whether a part starts strictly left of x, or exactly at it.
    const auto startsBefore = [](const Part &part, long long x) {
        return part.gap2 == 0 || part.start < x * part.gap2;
    };
    const auto startsAt = [](const Part &part, long long x) {
        return part.gap2 > 0 && part.start == x * part.gap2;
    };

    std::vector<int> nearest;
    nearest.reserve(offsets.size());
    for (std::size_t first = 0; first < offsets.size();) {
        const int y = offsets[first] / width;
        std::size_t last = first;
        while (last < offsets.size() && offsets[last] / width == y)
            ++last;

        envelope.clear();
        for (int q = 0; q < width; ++q) {
            // The nearest held pixel of the column: the row's own, or the
            // end of the run above or the start of the run below, the
            // earlier stroke where those are equally near.
            const std::vector<Run> &column = runs[static_cast<std::size_t>(q)];
            std::size_t &next = below[static_cast<std::size_t>(q)];
            while (next < column.size() && column[next].bottom < y)
                ++next;
            long long g = -1;
            int stroke = -1;
            if (next < column.size() && column[next].top <= y) {
                g = 0;
                stroke = labels.at(q, y);
            } else {
                if (next > 0) {
                    const int row = column[next - 1].bottom;
                    g = static_cast<long long>(y - row) * (y - row);
                    stroke = labels.at(q, row);
                }
                if (next < column.size()) {
                    const int row = column[next].top;
                    const long long d = static_cast<long long>(row - y) * (row - y);
                    const int under = labels.at(q, row);
                    if (g < 0 || d < g || (d == g && under < stroke)) {
                        g = d;
                        stroke = under;
                    }
                }
            }
            if (g < 0)
                continue;
            const long long h = g + static_cast<long long>(q) * q;
            Part part{q, h, stroke, 0, 0};
            while (!envelope.empty()) {
                const Part &top = envelope.back();
                part.start = h - top.height;
                part.gap2 = 2 * static_cast<long long>(q - top.column);
                // The new parabola lies below the top one right of their
                // meeting point; the top one is left out only when that
                // point lies strictly left of where the top part starts.
                if (top.gap2 > 0 && part.start * top.gap2 < top.start * part.gap2) {
                    envelope.pop_back();
                    continue;
                }
                break;
            }
            if (envelope.empty())
                part.gap2 = 0;
            envelope.push_back(part);
        }

        std::size_t k = 0;
        for (std::size_t i = first; i < last; ++i) {
            if (envelope.empty()) {
                nearest.push_back(-1);
                continue;
            }
            const int x = offsets[i] % width;
            while (k + 1 < envelope.size() && startsBefore(envelope[k + 1], x))
                ++k;
            int stroke = envelope[k].stroke;
            for (std::size_t j = k + 1; j < envelope.size() && startsAt(envelope[j], x); ++j)
                stroke = std::min(stroke, envelope[j].stroke);
            nearest.push_back(stroke);
        }
        first = last;
    }
    return nearest;
}

// A straight piece of a stroke's median, in twips, with what the distance
// to it needs worked out once.
struct Segment {
    QPointF a;
    QPointF ab;             // from its start to its end
    double lengthSquared;
    double startAlong;      // arc length of the median up to a
    double length;          // the square root of lengthSquared
};

// The pieces of a polyline, and its whole length.
std::vector<Segment> segmentsOf(const std::vector<QPointF> &line, double &length)
{
    std::vector<Segment> segments;
    length = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const QPointF ab = line[k + 1] - line[k];
        const double lengthSquared = QPointF::dotProduct(ab, ab);
        segments.push_back({line[k], ab, lengthSquared, length, std::sqrt(lengthSquared)});
        length += std::hypot(ab.x(), ab.y());
    }
    return segments;
}

// Arc length from the start of the polyline to its point nearest to p. On a
// tie the earlier point wins.
double alongPolyline(std::span<const Segment> segments, QPointF p)
{
    double bestDistance = std::numeric_limits<double>::max();
    double bestAlong = 0;
    for (const Segment &segment : segments) {
        double t = 0;
        if (segment.lengthSquared > 0)
            t = std::clamp(QPointF::dotProduct(p - segment.a, segment.ab) / segment.lengthSquared, 0.0, 1.0);
        const QPointF nearest = segment.a + t * segment.ab;
        const QPointF offset = p - nearest;
        const double distance = QPointF::dotProduct(offset, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAlong = segment.startAlong + t * segment.length;
        }
    }
    return bestAlong;
}

// A pixel of a stroke as one number that sorts as the pen reaches the
// pixels: its along (never negative, so its bits sort as the number does),
// then its offset in the area, row by row.
quint64 sortKey(float along, int offset)
{
    return (static_cast<quint64>(std::bit_cast<quint32>(along)) << 32) | static_cast<quint32>(offset);
}

} // namespace

StrokePixelMap::StrokePixelMap(const CharacterStrokes &strokes, GlyphPlacement placement, const QImage &canvas)
    : m_deviceScale(canvas.devicePixelRatio() / TwipsPerPixel)
{
    const QTransform dataToTwipsTransform = dataToTwips(placement.origin, placement.points);
    m_strokes.resize(strokes.strokes.size());
    std::vector<std::vector<Segment>> segments(m_strokes.size());
    for (std::size_t i = 0; i < m_strokes.size(); ++i) {
        StrokeEntry &entry = m_strokes[i];
        for (const QPointF &point : strokes.strokes[i].median)
            entry.median.push_back(dataToTwipsTransform.map(point));
        segments[i] = segmentsOf(entry.median, entry.length);
    }

    // Everything below works on the ink's bounding box, widened a little so
    // that the outlines nearest to pixels at its edge are seen too.
    m_area = inkBounds(canvas).adjusted(-NearestMargin, -NearestMargin, NearestMargin, NearestMargin)
                 .intersected(canvas.rect());
    if (m_area.isEmpty() || m_strokes.empty())
        return;
    const QTransform dataToArea = dataToTwipsTransform * QTransform::fromScale(m_deviceScale, m_deviceScale)
        * QTransform::fromTranslate(-m_area.left(), -m_area.top());
    const Labels labels(fillOutlines(strokes, dataToArea, m_area.size()));
    const int width = m_area.width();

    // Each stroke's pixels as sort keys; the pixels no outline holds wait
    // until the held ones are all known.
    std::vector<std::vector<quint64>> keys(m_strokes.size());
    const auto add = [&](int offset, int stroke) {
        m_owner[static_cast<std::size_t>(offset)] = static_cast<quint8>(stroke + 1);
        const QPoint device(offset % width + m_area.left(), offset / width + m_area.top());
        const auto index = static_cast<std::size_t>(stroke);
        const double along = alongPolyline(segments[index], twipsCentre(device));
        keys[index].push_back(sortKey(static_cast<float>(along), offset));
    };
    m_owner.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(m_area.height()), 0);
    std::vector<int> unheld;
    for (int y = 0; y < m_area.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y + m_area.top())) + m_area.left();
        for (int x = 0; x < width; ++x) {
            if (static_cast<int>(line[x] & 0x00FFFFFFu) != StrokeInk)
                continue;
            ++m_inkCount;
            const int stroke = labels.at(x, y);
            if (stroke >= 0)
                add(y * width + x, stroke);
            else
                unheld.push_back(y * width + x);
        }
    }
    m_nearestCount = static_cast<int>(unheld.size());
    const std::vector<int> nearest = nearestHeldStrokes(labels, unheld);
    for (std::size_t i = 0; i < unheld.size(); ++i)
        add(unheld[i], std::max(nearest[i], 0));  // no outline holds any pixel: the first stroke takes all

    for (std::size_t i = 0; i < m_strokes.size(); ++i) {
        std::sort(keys[i].begin(), keys[i].end());
        std::vector<Pixel> &pixels = m_strokes[i].pixels;
        pixels.reserve(keys[i].size());
        for (const quint64 key : keys[i]) {
            const auto offset = static_cast<int>(key & 0xFFFFFFFFu);
            pixels.push_back({QPoint(offset % width + m_area.left(), offset / width + m_area.top()),
                              std::bit_cast<float>(static_cast<quint32>(key >> 32))});
        }
        std::vector<quint64>().swap(keys[i]);
    }
}

std::span<const StrokePixelMap::Pixel> StrokePixelMap::pixels(int stroke) const
{
    if (stroke < 0 || stroke >= strokeCount())
        return {};
    return m_strokes[static_cast<std::size_t>(stroke)].pixels;
}

double StrokePixelMap::medianLength(int stroke) const
{
    if (stroke < 0 || stroke >= strokeCount())
        return 0;
    return m_strokes[static_cast<std::size_t>(stroke)].length;
}

std::span<const QPointF> StrokePixelMap::median(int stroke) const
{
    if (stroke < 0 || stroke >= strokeCount())
        return {};
    return m_strokes[static_cast<std::size_t>(stroke)].median;
}

int StrokePixelMap::strokeAt(QPoint device) const
{
    if (!m_area.contains(device))
        return NoStroke;
    const QPoint at = device - m_area.topLeft();
    return m_owner[static_cast<std::size_t>(at.y()) * static_cast<std::size_t>(m_area.width())
                   + static_cast<std::size_t>(at.x())] - 1;
}

QPointF StrokePixelMap::twipsCentre(QPoint device) const
{
    return QPointF((device.x() + 0.5) / m_deviceScale, (device.y() + 0.5) / m_deviceScale);
}

} // namespace tulvane
