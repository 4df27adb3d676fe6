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
// group (smaller when it would not fit its panel), staff lines with the
// centred pinyin and its tone mark over the vowel, the glyph in StrokeInk for
// the strokes to recolour, and the guide grid over it. The panels draw
// directly while the strokes run.
void PresentBeforeStrokes(Stage &stage, const CharacterScript &script);

// Draws the finished character: the same panels again, kept, with the whole
// glyph in SweptInk, so pixels the sweeps did not reach are shown too.
void PresentAfterStrokes(Stage &stage, const CharacterScript &script);

// The green staff lines of the pinyin panel and the dotted guide grid of
// the canvas.
void DrawGuideLines(Stage &stage);

// Where the glyph of a script is printed on the canvas: its text position and
// the canvas font size.
GlyphPlacement glyphPlacement(const CharacterScript &script);

// Runs the script's sweeps on the canvas its glyph was just stamped on
// (`stamped` is that canvas's image). Steps that name their strokes
// recolour only those strokes' ink, told apart by the script's stroke data;
// without stroke data every step recolours any ink it probes.
void RunSweeps(SweepEngine &sweeps, const CharacterScript &script, const QImage &stamped);

// Which letter of a syllable carries the tone mark: a or e where there is
// one, else the o of ou, else the last vowel (ü included). -1 when there is
// no vowel.
int toneVowelIndex(const QString &letters);

// Where the tone mark's text position goes on the pinyin panel, in twips,
// for letters printed at lettersAt in the panel's font: the mark's ink is
// centred over the ink of the vowel that carries it, with a small gap above
// the vowel's top (above the dot of an i). Over the whole syllable when it
// has no vowel; at lettersAt when either draws no ink.
QPointF toneMarkPosition(const Panel &pinyin, QPointF lettersAt, const QString &letters, const QString &mark);

} // namespace tulvane
