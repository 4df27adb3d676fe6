#pragma once

#include "StrokeSweep.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace tulvane {

struct CharacterStrokes;

enum class ScriptLayout {
    StandardLayout,  // glyph at the canvas origin
    ShiftedLayout,   // glyph at (GlyphX, GlyphY)
};

// Everything needed to write one character: its texts, where its glyph and
// tone mark go, and how its strokes are written: by its sweeps in order, or,
// for a record with no sweeps and with stroke data, by the pen along the
// stroke data.
struct CharacterScript {
    QString Glyph;
    QString Pinyin;     // the syllable's letters without the tone ("shan", "lü")
    QString ToneMark;   // one character printed above the pinyin; empty: none
    QString WordGroup;  // two words joined by a full-width comma, printed as stored
    qint16 StrokeCount = 0;
    double GlyphFontSize = 200;  // points
    ScriptLayout Layout = ScriptLayout::StandardLayout;
    qint16 GlyphX = 0;  // ShiftedLayout only, canvas twips
    qint16 GlyphY = 0;
    // Where the built-in records anchored their tone mark (pinyin panel
    // twips), for the face they were drawn for. Kept as data; the mark is
    // placed over its vowel as the letters are actually drawn.
    qint16 ToneX = 0;
    qint16 ToneY = 0;
    std::vector<StrokeSweep> Sweeps;
    // The character's stroke data: the pen writes along it when there are no
    // sweeps; with sweeps, it tells which stroke each ink pixel belongs to,
    // for the steps that name their strokes (StrokeSweep::Strokes). Null when
    // the data has no such character.
    std::shared_ptr<const CharacterStrokes> Strokes = nullptr;
};

// Whether any step of the script names the strokes it writes.
inline bool namesStrokes(const CharacterScript &script)
{
    return std::any_of(script.Sweeps.begin(), script.Sweeps.end(),
                       [](const StrokeSweep &step) { return !step.Strokes.empty(); });
}

} // namespace tulvane
