#pragma once

#include "NumberText.h"
#include "StrokePixelMap.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

namespace tulvane {

class Panel;
class SweepEngine;
struct CharacterScript;

// The panels on which a character is presented, and the main window's own
// font, which is set to 55 points to measure the pinyin (and keeps that size).
struct Stage {
    Panel &canvas;
    Panel &pinyin;
    Panel &strokeCount;
    Panel &wordGroup;
    QFont &windowFont;
};

// Fills the panels for a character about to be written: stroke count, word
// group, staff lines with the centred pinyin and its tone mark, the glyph in
// StrokeInk for the sweeps to recolour, and the guide grid over it. The
// panels draw directly while the strokes run.
void PresentBeforeStrokes(Stage &stage, const CharacterScript &script);

// Draws the finished character: the same panels again, kept, with the whole
// glyph in SweptInk, so pixels the sweeps did not reach are shown too.
void PresentAfterStrokes(Stage &stage, const CharacterScript &script);

// The green staff lines of the pinyin panel and the dotted guide grid of
// the canvas.
void DrawGuideLines(Stage &stage);

// What the two position displays over the start boxes show for a position of
// the automatic walk.
struct PositionTexts {
    QString volume;
    QString lesson;
};
PositionTexts positionDisplayTexts(double cursor);

// Where the glyph of a script is printed on the canvas: its text position and
// the canvas font size.
GlyphPlacement glyphPlacement(const CharacterScript &script);

// Runs the script's sweeps on the canvas its glyph was just stamped on
// (`stamped` is that canvas's image). Steps that name their strokes
// recolour only those strokes' ink, told apart by the script's stroke data;
// without stroke data every step recolours any ink it probes.
void RunSweeps(SweepEngine &sweeps, const CharacterScript &script, const QImage &stamped);

// Where the tone mark's top-left corner goes on the pinyin panel, in twips.
QPointF toneMarkPosition(const CharacterScript &script);

} // namespace tulvane
