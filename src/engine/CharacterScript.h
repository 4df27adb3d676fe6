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
    StandardLayout,  // glyph at the canvas origin, tone mark at (ToneX - 330, ToneY - 330)
    ShiftedLayout,   // glyph at (GlyphX, GlyphY), tone mark at (ToneX - 350, ToneY - 330)
};

// Everything needed to write one character: its texts, where its glyph and
// tone mark go, and how its strokes are written: by its sweeps in order, or,
// for a record with no sweeps and with stroke data, by the pen along the
// stroke data.
struct CharacterScript {
    QString Glyph;
    QString Pinyin;     // plain ASCII syllable, no tone
    QString ToneMark;   // one character, printed above the pinyin
    QString WordGroup;  // two words joined by a full-width comma, printed as stored
    qint16 StrokeCount = 0;
    double GlyphFontSize = 200;  // points
    ScriptLayout Layout = ScriptLayout::StandardLayout;
    qint16 GlyphX = 0;  // ShiftedLayout only, canvas twips
    qint16 GlyphY = 0;
    qint16 ToneX = 0;   // pinyin panel twips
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
