#pragma once

#include "StrokeSweep.h"

#include <QtGlobal>

#include <vector>

namespace tulvane {

struct CharacterScript;

// How a script's sweeps write its character on the canvas: played on the
// canvas as the program plays them (the glyph stamped at the script's font
// size and layout under the guide grid, at a device pixel ratio and the
// given strides), with the character's stroke data telling which stroke
// each ink pixel belongs to. For checking scripts against the face the
// program prints in; nothing here is shown.
struct SweepAudit {
    // What one piece of a step (see StrokeSweep) turned blue.
    struct Piece {
        StrokeSet strokes;            // as the step names them
        std::vector<int> perStroke;   // pixels turned blue, by stroke index
    };

    int ink = 0;                      // StrokeInk pixels of the stamped glyph
    int blue = 0;                     // of them SweptInk when the sweeps end
    // Turned blue by a piece that names other strokes only, the first of them
    // before the pixel's own: coloured during an earlier stroke.
    int early = 0;
    std::vector<int> strokeInk;       // ink pixels of each stroke
    std::vector<int> ownTurn;         // of them turned blue by a piece naming the stroke
    std::vector<Piece> pieces;        // in play order

    double blueShare() const { return ink ? static_cast<double>(blue) / ink : 0.0; }
    double earlyShare() const { return ink ? static_cast<double>(early) / ink : 0.0; }
    // The share of a stroke's ink (index from 0) turned blue in its turn.
    double ownTurnShare(int stroke) const;
    // Strokes less than half of whose ink turned blue in their turn: the eye
    // does not see them written when they are due.
    int unanimatedStrokes() const;
    // The stroke (index from 0) with the smallest ownTurnShare; -1 for none.
    int weakestStroke() const;

    // Plays the script's sweeps; limited: as the program plays them (steps
    // that name their strokes recolour only those), otherwise every step
    // recolours any ink it probes. A script without stroke data gives an
    // audit with no strokes.
    static SweepAudit play(const CharacterScript &script, qint16 sweepStride, qint16 scanStride,
                           qreal devicePixelRatio, bool limited = true);
};

} // namespace tulvane
