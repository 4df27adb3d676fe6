#include "InkPalette.h"

#include "Palette.h"

#include <array>
#include <limits>

namespace tulvane {

namespace {

QRgb blend(QRgb ink, QRgb paper, double inkShare)
{
    const auto mix = [inkShare](int a, int b) { return int(std::lround(a * inkShare + b * (1 - inkShare))); };
    return qRgb(mix(qRed(ink), qRed(paper)), mix(qGreen(ink), qGreen(paper)), mix(qBlue(ink), qBlue(paper)));
}

int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

InkPalette::InkPalette(QRgb paper, std::span<const QRgb> inks, int blends)
{
    m_colours.push_back(qRgb(qRed(paper), qGreen(paper), qBlue(paper)));
    for (QRgb ink : inks)
        m_colours.push_back(qRgb(qRed(ink), qGreen(ink), qBlue(ink)));
    for (QRgb ink : inks) {
        for (int step = 1; step <= blends; ++step)
            m_colours.push_back(blend(ink, paper, double(step) / (blends + 1)));
    }
    // The transparent entry: a copy of the paper, which indexOf() never
    // returns since the paper's own entry comes first.
    m_colours.push_back(m_colours.front());
}

InkPalette InkPalette::canvas()
{
    const std::array<QRgb, 3> inks = {QRgb(StrokeInk), QRgb(SweptInk), QRgb(GuideInk)};
    return InkPalette(QRgb(PaperWhite), inks, 7);
}

quint8 InkPalette::indexOf(QRgb colour) const
{
    colour &= 0x00FFFFFFu;
    const auto cached = m_cache.constFind(colour);
    if (cached != m_cache.constEnd())
        return *cached;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < transparentIndex(); ++i) {
        const int d = distance(colour, m_colours[std::size_t(i)]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    m_cache.insert(colour, quint8(best));
    return quint8(best);
}

void InkPalette::map(const QImage &image, std::vector<quint8> &indexes) const
{
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    // The sizes read once: QImage's getters are calls, too slow per pixel.
    const int width = rgb.width();
    const int height = rgb.height();
    indexes.resize(std::size_t(width) * std::size_t(height));
    if (indexes.empty())
        return;
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        QRgb last = ~line[0];
        quint8 lastIndex = 0;
        for (int x = 0; x < width; ++x) {
            if (line[x] != last) {
                last = line[x];
                lastIndex = indexOf(last);
            }
            indexes[at++] = lastIndex;
        }
    }
}

} // namespace tulvane
