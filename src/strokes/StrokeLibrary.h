#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>

#include "StrokeTypes.h"

#include <optional>
#include <vector>

namespace tulvane {

// The written strokes of a character, as the stroke data gives them, in data
// coordinates: an em of 1024 units, y growing upwards, the baseline at 0 and
// the ascender at 900 (the metrics of the KaiTi face the program prints in).
struct Stroke {
    QPainterPath outline;          // closed shape of the stroke's ink
    std::vector<QPointF> median;   // the pen's path, from start to end, >= 2 points
    StrokeType type = StrokeType::None;
};

struct CharacterStrokes {
    char32_t character = 0;
    std::vector<Stroke> strokes;   // in writing order
};

// Stroke data and default readings of the characters the program can write:
// every lesson character and the 3,755 characters of GB2312 level 1. The
// built-in library reads the data embedded in the program the first time it
// is used and keeps it for the rest of the run; each lookup then parses one
// character's record only.
//
// The data comes from tools/strokedata/generate.py, which documents the file
// layout. A blob with a wrong magic, an unknown version or flag, or a header
// or index that does not fit the blob makes an invalid library, which finds
// nothing. A character whose own record is damaged (an unknown stroke type
// among other things) is not found either.
// Nothing here reads past the blob, whatever it holds.
//
// Const and safe to use from several threads at once.
class StrokeLibrary {
public:
    // The embedded data, loaded on first use.
    static const StrokeLibrary &builtIn();

    // A library over any blob in the stroke-data layout.
    explicit StrokeLibrary(QByteArray data);

    bool isValid() const { return m_valid; }

    // The strokes of c, or nullopt when c has no (usable) record.
    std::optional<CharacterStrokes> find(char32_t c) const;
    bool contains(char32_t c) const;
    // Every character with a record, in ascending code-point order.
    std::vector<char32_t> characters() const;

    // The character's most common reading in pinyin with its tone mark
    // ("shān", "nǚ", the neutral tone unmarked: "de"); empty when there is none.
    QString defaultReading(char32_t c) const;

    // What the data says about its sources and how to regenerate it.
    QString stamp() const;

private:
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    std::optional<Span> record(char32_t c) const;
    char32_t codePointAt(qsizetype entry) const;
    qsizetype recordOffsetAt(qsizetype entry) const;

    QByteArray m_data;
    bool m_valid = false;
    qsizetype m_count = 0;          // characters; 0 when the blob was rejected
    qsizetype m_index = 0;          // offset of the index
    qsizetype m_records = 0;        // offset of the record block
    qsizetype m_recordsSize = 0;
    qsizetype m_stamp = 0;
    qsizetype m_stampSize = 0;
    bool m_strokeTypes = false;     // each stroke carries a stroke-type byte
};

// The data's em and the height of its ascender above the baseline, in data
// units; the em square spans y from StrokeDataAscender down to
// StrokeDataAscender − StrokeDataEm.
inline constexpr double StrokeDataEm = 1024.0;
inline constexpr double StrokeDataAscender = 900.0;

// The data's em square onto a square of side `em` whose top-left corner is
// `topLeft`, y growing downwards: where the face draws the glyph when its em
// is `em` and its text position (the top of its line) is `topLeft`. Suits any
// device that draws the face at exactly that em, such as a PDF page.
QTransform dataToEmSquare(QPointF topLeft, double em);

// Where a data point lands on a panel, in twips, for a glyph printed in
// "楷体_GB2312" at `points` with its text position (the top-left corner of the
// text line) at `origin`: X = X0 + x·S/1024, Y = Y0 + (900 − y)·S/1024, where
// S is the em in twips. Qt draws the face at a whole number of pixels per em
// at the panels' 96 dots per inch, whatever the device pixel ratio (267 px at
// 200 pt, not 266.67), so S = 15·round(points·4/3) rather than the nominal
// 20·points; the difference is a third of a pixel at the far edge of a
// 200-point glyph. Filled through this mapping, the outlines cover the
// printed glyph of every lesson character with no shift (tests/strokes).
// On a panel with a device pixel ratio above 1, aliased text comes out about
// one device pixel thinner all round than an aliased fill of its outline.
QTransform dataToTwips(QPointF origin, double points);

} // namespace tulvane
