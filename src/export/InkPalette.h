#pragma once

#include <QHash>
#include <QImage>
#include <QRgb>

#include <span>
#include <vector>

namespace tulvane {

// The palette of an exported animation: paper white and the program's inks,
// each exactly, and for each ink a few blends with white for the smoothed
// edges of a glyph. One more entry is kept free for a GIF frame's
// transparent pixels; no colour maps to it.
class InkPalette {
public:
    // paper first, then the inks; blends: how many steps lie strictly
    // between each ink and the paper.
    InkPalette(QRgb paper, std::span<const QRgb> inks, int blends);

    // The palette of the canvas: white, StrokeInk, SweptInk and GuideInk,
    // with seven blends each.
    static InkPalette canvas();

    std::span<const QRgb> colours() const { return m_colours; }
    int transparentIndex() const { return int(m_colours.size()) - 1; }

    // The entry nearest to a colour (alpha ignored): an exact ink or paper
    // maps to itself, a blend of one ink with paper to the blend of that ink
    // nearest to it.
    quint8 indexOf(QRgb colour) const;

    // Every pixel of an image as palette indexes, row by row.
    void map(const QImage &image, std::vector<quint8> &indexes) const;

private:
    std::vector<QRgb> m_colours;
    mutable QHash<QRgb, quint8> m_cache;
};

} // namespace tulvane
