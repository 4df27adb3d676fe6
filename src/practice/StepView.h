#pragma once

#include "StrokeTypes.h"

#include <QString>

namespace tulvane {

class PixelSurface;
class StrokePixelMap;

// Colours of a character seen stroke by stroke: the strokes already written
// in the blue of the finished character, the current one red, the ones to
// come light grey; and the faint copy a child writes over.
inline constexpr int CurrentStrokeInk = 0xFF0000;
inline constexpr int ComingStrokeInk = 0xC0C0C0;
inline constexpr int FaintCopyInk = 0xDCDCDC;

// Recolours every ink pixel of the map on the canvas the map was built for:
// the strokes before `current` (counted from 0) blue, `current` red, the rest
// light grey. With current equal to the stroke count the whole character is
// blue again, as it stands when it has been written.
void paintSteps(const StrokePixelMap &map, PixelSurface &canvas, int current);

// Recolours the pixels of one stroke.
void paintStroke(const StrokePixelMap &map, PixelSurface &canvas, int stroke, int rgb);

// The caption of a stroke (counted from 0): "第3笔 竖"; without a type, only
// its number.
QString strokeCaption(int stroke, StrokeType type);

} // namespace tulvane
