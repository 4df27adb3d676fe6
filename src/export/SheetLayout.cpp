/*
 * Computes, in millimetres, where each part of a sheet page goes: the header and name line, each
 * character block's pinyin lines, notes, model cell, stroke-sequence cells and tracing and writing
 * rows, and how a subject's characters are split across pages. The block rectangles depend only on
 * the slot and the stroke count, so the painter can ask for them in any order.
 */
#include "SheetLayout.h"

#include "SheetSubject.h"

#include <algorithm>
#include <cmath>

namespace tulvane::sheet {

namespace {

constexpr double Margin = 15.0;            // left and right
constexpr double TopMargin = 10.0;
constexpr double HeaderHeight = 10.0;
constexpr double NameLineHeight = 8.0;
constexpr double FirstBlockTop = 30.0;
constexpr double BlockPitch = 86.0;
constexpr double PinyinHeight = 10.0;
constexpr double PinyinSpace = 3.0;        // between two of the four lines
constexpr double ModelSide = 30.0;
constexpr double SequenceGapAfterModel = 6.0;
constexpr double SequencePitch = 14.4;     // a 13.2 mm cell and a 1.2 mm gap
constexpr double RowsGap = 4.0;            // between the model cell and the tracing row
constexpr double GlyphFill = 0.88;         // em / cell side

constexpr double contentWidth() { return PageSize.width() - 2 * Margin; }

// The largest pitch, from SequencePitch down, at which strokes cells fit the
// area beside the model cell.
double sequencePitch(int strokes, double width, double height)
{
    // Each try keeps a 12:1 cell-to-gap ratio. The width beside the model is 144, so at 14.4 a row
    // holds floor(145.2 / 14.4) = 10 cells. Two rows take 27.6 of the 30 mm height, which is
    // enough for 20 strokes; 21 strokes need 42 and trigger shrinking.
    double pitch = SequencePitch;
    for (;;) {
        const double gap = pitch / 12.0;
        const int perRow = std::max(1, int(std::floor((width + gap) / pitch)));
        const int rows = (strokes + perRow - 1) / perRow;
        // The pitch < 1.0 test ends the loop even when nothing fits, so a huge stroke count still
        // returns a pitch.
        if (rows * pitch - gap <= height || pitch < 1.0)
            return pitch;
        pitch *= 0.95;
    }
}

} // namespace

QRectF header()
{
    return {Margin, TopMargin, contentWidth(), HeaderHeight};
}

QRectF nameLine()
{
    return {Margin, TopMargin + HeaderHeight, contentWidth(), NameLineHeight};
}

Block block(int slot, int strokes)
{
    Block b;
    const double top = FirstBlockTop + slot * BlockPitch;
    b.pinyin = QRectF(Margin, top, ModelSide, PinyinHeight);
    // The lines centred in the band, clear of the model cell's frame.
    const double firstLine = top + (PinyinHeight - 3 * PinyinSpace) / 2;
    for (std::size_t i = 0; i < b.pinyinLines.size(); ++i)
        b.pinyinLines[i] = firstLine + double(i) * PinyinSpace;
    b.model = QRectF(Margin, top + PinyinHeight, ModelSide, ModelSide);

    const double left = b.model.right() + SequenceGapAfterModel;
    const double width = PageSize.width() - Margin - left;
    b.notes = QRectF(left, top, width, PinyinHeight);
    // The pitch must be recomputed with the same gap and perRow formula as sequencePitch, so the
    // cells land where the fit test assumed.
    const double pitch = sequencePitch(strokes, width, ModelSide);
    const double gap = pitch / 12.0;
    const int perRow = std::max(1, int(std::floor((width + gap) / pitch)));
    for (int i = 0; i < strokes; ++i)
        b.sequence.emplace_back(left + (i % perRow) * pitch, b.model.top() + (i / perRow) * pitch,
                                pitch - gap, pitch - gap);

    // 180 / 10 gives 18 mm cells. The tracing row starts 44 mm below the block's top and the
    // writing row ends at 80, leaving 6 mm before the next block at the 86 mm pitch.
    const double side = contentWidth() / CellsPerRow;
    const double tracingTop = b.model.bottom() + RowsGap;
    for (int i = 0; i < CellsPerRow; ++i) {
        b.tracing.emplace_back(Margin + i * side, tracingTop, side, side);
        b.writing.emplace_back(Margin + i * side, tracingTop + side, side, side);
    }
    b.bounds = QRectF(QPointF(Margin, top), b.writing.back().bottomRight());
    return b;
}

double glyphEm(const QRectF &cell)
{
    // The model cell's 30 mm side gives an em of 26.4.
    return GlyphFill * std::min(cell.width(), cell.height());
}

std::vector<Page> paginate(const SheetSubject &subject)
{
    std::vector<Page> pages;
    for (int s = 0; s < int(subject.sections.size()); ++s) {
        const int count = int(subject.sections[std::size_t(s)].characters.size());
        // A section of 7 characters gives runs of 3, 3 and 1. A section with no characters adds no
        // page.
        for (int first = 0; first < count; first += BlocksPerPage)
            pages.push_back({s, first, std::min(BlocksPerPage, count - first)});
    }
    return pages;
}

} // namespace tulvane::sheet
