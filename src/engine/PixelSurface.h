#pragma once

namespace tulvane {

// A drawing area addressed in twips (1/1440 inch), origin at its top-left
// corner, y growing downwards. Reading and writing map a point to the same
// pixel, so whatever a read reports is what a write at that point changes.
class PixelSurface {
public:
    virtual ~PixelSurface() = default;

    // The colour (0xRRGGBB) of the pixel holding (x, y), or NoPixel outside.
    virtual int pixel(double x, double y) const = 0;
    // Sets the pixel holding (x, y); points outside are ignored.
    virtual void setPixel(double x, double y, int rgb) = 0;
};

} // namespace tulvane
