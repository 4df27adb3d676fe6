#include "StrokePixelMap.h"

#include "Palette.h"
#include "Panel.h"
#include "StrokeLibrary.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tulvane {

namespace {

constexpr qint16 NoStroke = -1;
// How far around the ink the outlines are looked at, in device pixels.
constexpr int NearestMargin = 8;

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

// The pixels each outline holds, as stroke index + 1 in the blue channel of
// an image of the given size (0: no outline). Later strokes are filled
// first so that earlier ones end up on top where outlines overlap.
QImage fillOutlines(const CharacterStrokes &strokes, const QTransform &dataToDevice, QSize size)
{
    QImage labels(size, QImage::Format_RGB32);
    labels.fill(0);
    QPainter painter(&labels);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setTransform(dataToDevice);
    for (auto i = static_cast<int>(strokes.strokes.size()) - 1; i >= 0; --i)
        painter.fillPath(strokes.strokes[static_cast<std::size_t>(i)].outline,
                         QColor::fromRgb(static_cast<QRgb>(0xFF000000u | static_cast<unsigned>(i + 1))));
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
    int at(int x, int y) const
    {
        const auto *line = reinterpret_cast<const QRgb *>(m_bits + static_cast<qsizetype>(y) * m_stride);
        return static_cast<int>(line[x] & 0xFFu) - 1;
    }

private:
    QImage m_image;
    const uchar *m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};

// For every pixel of the labels' image, the stroke of the held pixel nearest
// to it by the distance between pixel centres; among equally near ones the
// earliest stroke; -1 everywhere when no outline holds any pixel. Row by row
// of the result.
//
// An exact Euclidean distance transform in two passes that carries the
// stroke along (after Felzenszwalb and Huttenlocher): the first finds, for
// every pixel, the nearest held pixel of its own column; the second, along
// each row, the lower envelope of the parabolas (x - q)^2 + g(q) of those
// column distances. The squared distance of the nearest pixel of column q
// is (x - q)^2 plus the least squared distance within the column, so taking
// the earliest stroke among a column's nearest and then among the columns
// that are nearest gives the earliest stroke among all that are nearest.
// Ties: where the envelope's parabolas meet exactly at a pixel, every one of
// them is nearest there; the envelope keeps parabolas that touch it at a
// single point, and its breakpoints are compared exactly, as fractions.
std::vector<qint16> nearestHeldStrokes(const Labels &labels)
{
    const int width = labels.width();
    const int height = labels.height();
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    constexpr int Far = std::numeric_limits<int>::max();

    // Within each column: the squared distance to the nearest held pixel
    // above or below, and its stroke (the earlier one on a tie). A square of
    // a row difference fits an int for any image a panel can have.
    std::vector<int> columnDistance(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Far);
    std::vector<qint16> columnStroke(columnDistance.size(), NoStroke);
    std::vector<int> heldRow(static_cast<std::size_t>(width), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int stroke = labels.at(x, y);
            if (stroke >= 0)
                heldRow[static_cast<std::size_t>(x)] = y;
            const int row = heldRow[static_cast<std::size_t>(x)];
            if (row < 0)
                continue;
            columnDistance[at(x, y)] = (y - row) * (y - row);
            columnStroke[at(x, y)] = static_cast<qint16>(labels.at(x, row));
        }
    }
    std::fill(heldRow.begin(), heldRow.end(), -1);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const int stroke = labels.at(x, y);
            if (stroke >= 0)
                heldRow[static_cast<std::size_t>(x)] = y;
            const int row = heldRow[static_cast<std::size_t>(x)];
            if (row < 0)
                continue;
            const int d = (row - y) * (row - y);
            const auto below = static_cast<qint16>(labels.at(x, row));
            int &best = columnDistance[at(x, y)];
            qint16 &bestStroke = columnStroke[at(x, y)];
            if (d < best || (d == best && below < bestStroke)) {
                best = d;
                bestStroke = below;
            }
        }
    }

    // Along each row, the lower envelope of the columns' parabolas. Each
    // part starts where it meets the one before, at start / twice the gap
    // (a fraction with a positive denominator; the first part starts at
    // minus infinity).
    struct Part {
        int column;
        long long height;  // g(q) + q^2: where the parabola meets x = 0, less x^2
        qint16 stroke;
        long long start;
        long long gap2;    // 2 (q - p) of the part before; 0 for the first
    };
    std::vector<Part> envelope;
    envelope.reserve(static_cast<std::size_t>(width));
    std::vector<qint16> nearest(columnDistance.size(), NoStroke);
    for (int y = 0; y < height; ++y) {
        envelope.clear();
        for (int q = 0; q < width; ++q) {
            const int g = columnDistance[at(q, y)];
            if (g == Far)
                continue;
            const long long h = g + static_cast<long long>(q) * q;
            Part part{q, h, columnStroke[at(q, y)], 0, 0};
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
        if (envelope.empty())
            continue;
        // Whether a part starts strictly left of x, or exactly at it.
        const auto startsBefore = [](const Part &part, long long x) {
            return part.gap2 == 0 || part.start < x * part.gap2;
        };
        const auto startsAt = [](const Part &part, long long x) {
            return part.gap2 > 0 && part.start == x * part.gap2;
        };
        std::size_t k = 0;
        for (int x = 0; x < width; ++x) {
            while (k + 1 < envelope.size() && startsBefore(envelope[k + 1], x))
                ++k;
            qint16 stroke = envelope[k].stroke;
            for (std::size_t j = k + 1; j < envelope.size() && startsAt(envelope[j], x); ++j)
                stroke = std::min(stroke, envelope[j].stroke);
            nearest[at(x, y)] = stroke;
        }
    }
    return nearest;
}

// Arc length from the start of the polyline to its point nearest to p. On a
// tie the earlier point wins.
double alongPolyline(const std::vector<QPointF> &line, const std::vector<double> &startOf, QPointF p)
{
    double bestDistance = std::numeric_limits<double>::max();
    double bestAlong = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k];
        const QPointF ab = line[k + 1] - a;
        const double lengthSquared = QPointF::dotProduct(ab, ab);
        double t = 0;
        if (lengthSquared > 0)
            t = std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0);
        const QPointF nearest = a + t * ab;
        const QPointF offset = p - nearest;
        const double distance = QPointF::dotProduct(offset, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAlong = startOf[k] + t * std::sqrt(lengthSquared);
        }
    }
    return bestAlong;
}

} // namespace

StrokePixelMap::StrokePixelMap(const CharacterStrokes &strokes, GlyphPlacement placement, const QImage &canvas)
    : m_deviceScale(canvas.devicePixelRatio() / TwipsPerPixel)
{
    const QTransform dataToTwipsTransform = dataToTwips(placement.origin, placement.points);
    m_strokes.resize(strokes.strokes.size());
    std::vector<std::vector<double>> segmentStarts(m_strokes.size());
    for (std::size_t i = 0; i < m_strokes.size(); ++i) {
        StrokeEntry &entry = m_strokes[i];
        for (const QPointF &point : strokes.strokes[i].median)
            entry.median.push_back(dataToTwipsTransform.map(point));
        double length = 0;
        for (std::size_t k = 0; k < entry.median.size(); ++k) {
            segmentStarts[i].push_back(length);
            if (k + 1 < entry.median.size()) {
                const QPointF step = entry.median[k + 1] - entry.median[k];
                length += std::hypot(step.x(), step.y());
            }
        }
        entry.length = length;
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

    m_owner.assign(static_cast<std::size_t>(m_area.width()) * static_cast<std::size_t>(m_area.height()), NoStroke);
    // Worked out for the whole area at once, the first time an ink pixel
    // needs it.
    std::vector<qint16> nearest;
    for (int y = 0; y < m_area.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y + m_area.top())) + m_area.left();
        for (int x = 0; x < m_area.width(); ++x) {
            if (static_cast<int>(line[x] & 0x00FFFFFFu) != StrokeInk)
                continue;
            ++m_inkCount;
            int stroke = labels.at(x, y);
            if (stroke < 0) {
                ++m_nearestCount;
                if (nearest.empty())
                    nearest = nearestHeldStrokes(labels);
                stroke = nearest[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_area.width())
                                 + static_cast<std::size_t>(x)];
                if (stroke < 0)
                    stroke = 0;  // no outline holds any pixel: the first stroke takes all
            }
            m_owner[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_area.width()) + static_cast<std::size_t>(x)] =
                static_cast<qint16>(stroke);
            const auto index = static_cast<std::size_t>(stroke);
            const QPoint device(x + m_area.left(), y + m_area.top());
            const double along = alongPolyline(m_strokes[index].median, segmentStarts[index], twipsCentre(device));
            m_strokes[index].pixels.push_back({device, static_cast<float>(along)});
        }
    }
    for (StrokeEntry &entry : m_strokes) {
        std::sort(entry.pixels.begin(), entry.pixels.end(), [](const Pixel &a, const Pixel &b) {
            if (a.along != b.along)
                return a.along < b.along;
            if (a.device.y() != b.device.y())
                return a.device.y() < b.device.y();
            return a.device.x() < b.device.x();
        });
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
                   + static_cast<std::size_t>(at.x())];
}

QPointF StrokePixelMap::twipsCentre(QPoint device) const
{
    return QPointF((device.x() + 0.5) / m_deviceScale, (device.y() + 0.5) / m_deviceScale);
}

} // namespace tulvane
