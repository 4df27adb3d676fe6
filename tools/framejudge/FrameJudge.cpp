#include "FrameJudge.h"

#include "StrokeLibrary.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace framejudge {

namespace {

constexpr qint32 Never = std::numeric_limits<qint32>::max();
// How far, in pixels, an exclusive pixel keeps from other outlines and from
// the paper.
constexpr int Margin = 2;

bool isBlack(QRgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 215 && qGreen(c) > 215 && qBlue(c) > 215;
}

bool isBlue(QRgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 215;
}

// Light blue, or its smoothed edge on paper: the finished character.
bool isFinishedInk(QRgb c)
{
    return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) >= 128;
}

QPointF toFrame(const Fit &fit, QPointF data)
{
    return {fit.dx + fit.scale * data.x(), fit.dy - fit.scale * data.y()};
}

// Sets mask to 1 at every pixel whose centre lies inside the polygons by the
// non-zero rule (and leaves the rest alone).
void fill(const std::vector<QPolygonF> &polygons, const Fit &fit, int width, int height, std::vector<quint8> &mask)
{
    std::vector<std::vector<std::pair<double, int>>> rows(static_cast<std::size_t>(height));
    for (const QPolygonF &polygon : polygons) {
        const auto n = polygon.size();
        for (qsizetype k = 0; k < n; ++k) {
            const QPointF a = toFrame(fit, polygon[k]);
            const QPointF b = toFrame(fit, polygon[(k + 1) % n]);
            if (a.y() == b.y())
                continue;
            const int direction = a.y() < b.y() ? 1 : -1;
            const double low = std::min(a.y(), b.y());
            const double high = std::max(a.y(), b.y());
            // Rows whose centre y + 0.5 lies in [low, high).
            const int first = std::max(0, static_cast<int>(std::ceil(low - 0.5)));
            const int last = std::min(height - 1, static_cast<int>(std::ceil(high - 0.5)) - 1);
            for (int row = first; row <= last; ++row) {
                const double y = row + 0.5;
                const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                rows[static_cast<std::size_t>(row)].emplace_back(x, direction);
            }
        }
    }
    for (int row = 0; row < height; ++row) {
        auto &crossings = rows[static_cast<std::size_t>(row)];
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0)
                continue;
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[k].first - 0.5)));
            const int to = std::min(width, static_cast<int>(std::ceil(crossings[k + 1].first - 0.5)));
            for (int x = from; x < to; ++x)
                mask[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = 1;
        }
    }
}

// Arc length along the polyline to its point nearest to p.
double along(const std::vector<QPointF> &line, QPointF p)
{
    double best = std::numeric_limits<double>::max();
    double bestAlong = 0;
    double start = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const QPointF ab = line[k + 1] - line[k];
        const double length2 = QPointF::dotProduct(ab, ab);
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - line[k], ab) / length2, 0.0, 1.0) : 0.0;
        const QPointF off = p - (line[k] + t * ab);
        const double d = QPointF::dotProduct(off, off);
        if (d < best) {
            best = d;
            bestAlong = start + t * std::sqrt(length2);
        }
        start += std::sqrt(length2);
    }
    return bestAlong;
}

// The k-th smallest time (k from 1), or Never.
qint32 kthTime(std::vector<qint32> times, std::size_t k)
{
    if (k == 0 || k > times.size())
        return Never;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(k - 1), times.end());
    return times[k - 1];
}

} // namespace

std::vector<DataStroke> dataStrokes(const tulvane::CharacterStrokes &strokes)
{
    std::vector<DataStroke> out;
    for (const tulvane::Stroke &stroke : strokes.strokes) {
        DataStroke s;
        for (const QPolygonF &polygon : stroke.outline.toSubpathPolygons())
            s.outline.push_back(polygon);
        s.median = stroke.median;
        out.push_back(std::move(s));
    }
    return out;
}

double Verdict::leastDone() const
{
    double least = 1;
    for (const StrokeFigures &s : strokes) {
        if (s.done)
            least = std::min(least, *s.done);
    }
    return least;
}

double Verdict::mostEarly() const
{
    double most = 0;
    for (const StrokeFigures &s : strokes) {
        if (s.early)
            most = std::max(most, *s.early);
    }
    return most;
}

int Verdict::shortStrokes(double enough) const
{
    return static_cast<int>(std::count_if(strokes.begin(), strokes.end(),
                                          [&](const StrokeFigures &s) { return s.done && *s.done < enough; }));
}

int Verdict::earlyStrokes(double tooMuch) const
{
    return static_cast<int>(std::count_if(strokes.begin(), strokes.end(),
                                          [&](const StrokeFigures &s) { return s.early && *s.early > tooMuch; }));
}

FrameJudge::FrameJudge(std::vector<DataStroke> strokes) : m_strokes(std::move(strokes)) {}

void FrameJudge::addFrame(const QImage &input)
{
    const QImage frame = input.convertToFormat(QImage::Format_RGB32);
    if (m_frames == 0) {
        m_width = frame.width();
        m_height = frame.height();
        const auto count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        m_black.assign(count, 0);
        m_guide.assign(count, 0);
        m_firstBlue.assign(count, -1);
        for (int y = 0; y < m_height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < m_width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
                m_black[at] = isBlack(line[x]);
                m_guide[at] = !isBlack(line[x]) && !isWhite(line[x]);
            }
        }
        for (std::size_t at = 0; at < count; ++at) {
            if (m_black[at])
                m_waiting.push_back(static_cast<qint32>(at));
        }
    } else if (m_frames >= 2 && frame.size() == QSize(m_width, m_height)) {
        // The frame before this one is a frame of the strokes.
        const qint32 index = m_frames - 1;
        std::size_t kept = 0;
        for (const qint32 at : m_waiting) {
            const auto *line = reinterpret_cast<const QRgb *>(m_last.constScanLine(at / m_width));
            if (isBlue(line[at % m_width]))
                m_firstBlue[static_cast<std::size_t>(at)] = index;
            else
                m_waiting[kept++] = at;
        }
        m_waiting.resize(kept);
    }
    m_last = frame;
    ++m_frames;
}

std::optional<Layout> FrameJudge::layout() const
{
    if (m_frames < 2 || m_last.size() != QSize(m_width, m_height) || m_strokes.empty())
        return std::nullopt;
    const int w = m_width;
    const int h = m_height;
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };

    // The finished character's ink, and where the data's outlines lie.
    std::vector<quint8> ink(count, 0);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_last.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (m_guide[at(x, y)] || !isFinishedInk(line[x]))
                continue;
            ink[at(x, y)] = 1;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QRectF data;
    std::vector<QPolygonF> all;
    for (const DataStroke &s : m_strokes) {
        for (const QPolygonF &polygon : s.outline) {
            data |= polygon.boundingRect();
            all.push_back(polygon);
        }
    }
    if (right < 0 || data.isEmpty())
        return std::nullopt;

    // Scale and shift by the bounding boxes, then refined step by step for
    // the largest overlap of outlines and ink.
    std::vector<quint8> filled(count);
    // The outlines are looked at around the ink only: a fit that puts them
    // far from it is poor anyway.
    const int reach = std::max(8, (right - left) / 8);
    const int x0 = std::max(0, left - reach);
    const int x1 = std::min(w, right + 1 + reach);
    const int y0 = std::max(0, top - reach);
    const int y1 = std::min(h, bottom + 1 + reach);
    const auto overlap = [&](const Fit &fit) {
        std::fill(filled.begin(), filled.end(), 0);
        fill(all, fit, w, h, filled);
        long long both = 0;
        long long either = 0;
        for (int y = y0; y < y1; ++y) {
            for (std::size_t i = at(x0, y); i < at(x1, y); ++i) {
                if (m_guide[i])
                    continue;
                both += filled[i] & ink[i];
                either += filled[i] | ink[i];
            }
        }
        return either ? static_cast<double>(both) / static_cast<double>(either) : 0.0;
    };
    Fit fit;
    fit.scale = ((right - left + 1) / data.width() + (bottom - top + 1) / data.height()) / 2;
    fit.dx = (left + right + 1) / 2.0 - fit.scale * data.center().x();
    fit.dy = (top + bottom + 1) / 2.0 + fit.scale * data.center().y();
    fit.overlap = overlap(fit);
    double scaleStep = fit.scale * 0.01;
    double shiftStep = 1;
    while (shiftStep > 1.0 / 16) {
        bool better = false;
        for (int parameter = 0; parameter < 3; ++parameter) {
            for (const double sign : {1.0, -1.0}) {
                Fit tried = fit;
                (parameter == 0 ? tried.scale : parameter == 1 ? tried.dx : tried.dy) +=
                    sign * (parameter == 0 ? scaleStep : shiftStep);
                tried.overlap = overlap(tried);
                if (tried.overlap > fit.overlap) {
                    fit = tried;
                    better = true;
                }
            }
        }
        if (!better) {
            scaleStep /= 2;
            shiftStep /= 2;
        }
    }

    // How many outlines hold each pixel, and which when one does.
    const auto strokeCount = static_cast<int>(m_strokes.size());
    std::vector<quint8> cover(count, 0);
    std::vector<qint16> owner(count, -1);
    Layout result;
    result.fit = fit;
    result.size = QSize(w, h);
    result.outlines.assign(count, 0);
    for (int i = 0; i < strokeCount; ++i) {
        std::fill(filled.begin(), filled.end(), 0);
        fill(m_strokes[static_cast<std::size_t>(i)].outline, fit, w, h, filled);
        for (std::size_t p = 0; p < count; ++p) {
            if (!filled[p])
                continue;
            cover[p] = static_cast<quint8>(std::min(255, cover[p] + 1));
            owner[p] = static_cast<qint16>(i);
            if (i < 32)
                result.outlines[p] |= 1u << i;
        }
    }
    // The stamped ink, the guide lines over it included.
    std::vector<quint8> stamped(count);
    for (std::size_t p = 0; p < count; ++p)
        stamped[p] = m_black[p] || (m_guide[p] && cover[p] > 0);

    result.exclusive.resize(static_cast<std::size_t>(strokeCount));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t p = at(x, y);
            if (!m_black[p] || cover[p] != 1)
                continue;
            const int stroke = owner[p];
            bool clear = true;
            for (int oy = -Margin; oy <= Margin && clear; ++oy) {
                for (int ox = -Margin; ox <= Margin && clear; ++ox) {
                    if (ox * ox + oy * oy > Margin * Margin)
                        continue;
                    const int qx = x + ox;
                    const int qy = y + oy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) {
                        clear = false;
                        continue;
                    }
                    const std::size_t q = at(qx, qy);
                    clear = stamped[q] && (cover[q] == 0 || (cover[q] == 1 && owner[q] == stroke));
                }
            }
            if (!clear)
                continue;
            result.exclusive[static_cast<std::size_t>(stroke)].push_back(QPoint(x, y));
        }
    }
    return result;
}

std::optional<Verdict> FrameJudge::finish()
{
    if (m_frames < 3)
        return std::nullopt;
    const std::optional<Layout> laid = layout();
    if (!laid)
        return std::nullopt;
    const Fit &fit = laid->fit;
    const auto strokeCount = static_cast<int>(m_strokes.size());
    struct Pixel {
        double along;
        qint32 time;
    };
    std::vector<std::vector<Pixel>> exclusive(static_cast<std::size_t>(strokeCount));
    for (int i = 0; i < strokeCount; ++i) {
        std::vector<QPointF> path;  // the median on the frame
        for (const QPointF &point : m_strokes[static_cast<std::size_t>(i)].median)
            path.push_back(toFrame(fit, point));
        for (const QPoint &pixel : laid->exclusive[static_cast<std::size_t>(i)]) {
            const qint32 first = m_firstBlue[static_cast<std::size_t>(pixel.y()) * static_cast<std::size_t>(m_width)
                                             + static_cast<std::size_t>(pixel.x())];
            exclusive[static_cast<std::size_t>(i)].push_back(
                {along(path, QPointF(pixel.x() + 0.5, pixel.y() + 0.5)), first < 0 ? Never : first});
        }
    }

    Verdict verdict;
    verdict.fit = fit;
    verdict.frames = m_frames;
    verdict.strokes.resize(static_cast<std::size_t>(strokeCount));
    const qint32 lastWriting = m_frames - 2;
    std::vector<qint32> tenth(static_cast<std::size_t>(strokeCount), Never);
    for (int i = 0; i < strokeCount; ++i) {
        auto &pixels = exclusive[static_cast<std::size_t>(i)];
        verdict.strokes[static_cast<std::size_t>(i)].exclusive = static_cast<int>(pixels.size());
        if (pixels.empty())
            continue;
        std::vector<qint32> times;
        for (const Pixel &pixel : pixels)
            times.push_back(pixel.time);
        tenth[static_cast<std::size_t>(i)] = kthTime(times, (pixels.size() + 9) / 10);
        // The stroke begins when the first pixel of its first twentieth
        // along the pen's path turns blue.
        std::sort(pixels.begin(), pixels.end(), [](const Pixel &a, const Pixel &b) { return a.along < b.along; });
        qint32 begin = Never;
        for (std::size_t k = 0; k < std::max<std::size_t>(1, (pixels.size() + 19) / 20); ++k)
            begin = std::min(begin, pixels[k].time);
        const auto before = std::count_if(pixels.begin(), pixels.end(), [&](const Pixel &px) {
            return px.time != Never && (begin == Never || px.time < begin);
        });
        verdict.strokes[static_cast<std::size_t>(i)].early = static_cast<double>(before) / static_cast<double>(pixels.size());
    }
    for (int i = 0; i < strokeCount; ++i) {
        const auto &pixels = exclusive[static_cast<std::size_t>(i)];
        if (pixels.empty())
            continue;
        qint32 when = lastWriting;
        for (int j = i + 1; j < strokeCount; ++j) {
            if (!exclusive[static_cast<std::size_t>(j)].empty()) {
                when = std::min(lastWriting, tenth[static_cast<std::size_t>(j)]);
                break;
            }
        }
        const auto blue = std::count_if(pixels.begin(), pixels.end(), [&](const Pixel &px) { return px.time <= when; });
        verdict.strokes[static_cast<std::size_t>(i)].done = static_cast<double>(blue) / static_cast<double>(pixels.size());
    }
    return verdict;
}

} // namespace framejudge
