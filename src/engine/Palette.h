#pragma once

#include <QColor>

namespace tulvane {

// Colours as 0xRRGGBB values, the form in which the canvas reports a pixel.
// A pixel read outside a drawing area is NoPixel, which never equals a colour.
inline constexpr int NoPixel = -1;

inline constexpr int StrokeInk = 0x000000;   // black: the stamped glyph, palette colour 0
inline constexpr int GuideInk = 0x008000;    // green: staff and guide lines, palette colour 2
inline constexpr int SweptInk = 0x0000FF;    // light blue: swept strokes, palette colour 9
inline constexpr int PaperWhite = 0xFFFFFF;  // white: panel background, palette colour 15

inline QColor toColor(int rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb) | 0xFF000000u); }

} // namespace tulvane
