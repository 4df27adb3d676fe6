#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

#include <vector>

namespace tulvane {

struct SheetSubject;

// Where everything of a practice sheet goes on an A4 page, in millimetres
// from the page's top-left corner.
//
// Each page has a header band (the section's title on the left, the page
// number on the right), a line for the pupil's name and the date under it,
// and up to three character blocks below. A block is the pinyin on four
// lines (四线三格) over a large model cell; beside the pinyin the stroke
// count and the word group, beside the cell the stroke sequence, one small
// cell per stroke; under them a row of cells with grey copies to trace and a
// row of empty cells to write in.
namespace sheet {

inline constexpr QSizeF PageSize{210.0, 297.0};
inline constexpr int BlocksPerPage = 3;
inline constexpr int CellsPerRow = 10;  // tracing and writing rows

struct Block {
    QRectF pinyin;                  // band above the model cell
    // The four lines of the pinyin band, top to bottom, equally spaced: the
    // letters' x-height fills the middle space and stands on the third line.
    std::array<double, 4> pinyinLines;
    QRectF notes;                   // beside the pinyin: stroke count, word group
    QRectF model;                   // the large cell with the character in black
    std::vector<QRectF> sequence;   // one cell per stroke, in writing order
    std::vector<QRectF> tracing;    // grey copies
    std::vector<QRectF> writing;    // empty cells
    QRectF bounds;                  // everything above
};

// The header band: title and page number sit on its baseline, with a rule
// under the band.
QRectF header();

// The line under the header where the pupil writes name and date.
QRectF nameLine();

// Block number slot (0 at the top) of a page, for a character with this many
// strokes. The sequence cells fill rows beside the model cell, ten to a
// row, and shrink when a character has more strokes than two rows hold.
Block block(int slot, int strokes);

// The em of a glyph drawn in a cell: its em square is centred in the cell and
// slightly smaller, as the glyphs of a copybook stand in their cells.
double glyphEm(const QRectF &cell);

// One page: the section it belongs to and the run of that section's
// characters it holds. A section starts on a new page.
struct Page {
    int section = 0;
    int first = 0;
    int count = 0;
};
std::vector<Page> paginate(const SheetSubject &subject);

} // namespace sheet
} // namespace tulvane
