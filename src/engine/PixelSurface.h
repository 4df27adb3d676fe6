#pragma once

#include <QRect>
#include <QRgb>

#include <cmath>

namespace tulvane {

// Where a real coordinate in twips lands on a raster of device pixels: the
// pixel index as a real number, to be tested with onRaster() before use. One
// expression for every surface that keeps pixels, so that a read and a write
// at a point, by whatever route, always meet the same pixel.
inline double rasterIndex(double twips, double deviceScale)
{
    return std::floor(twips * deviceScale);
}

inline bool onRaster(double index, int size)
{
    return index >= 0 && index < size;
}

// A surface's device pixels as rows of 32-bit 0xAARRGGBB words in memory, for
// the sweeps' inner loop. Valid until the surface is next used in any other
// way, so it is fetched again after anything that may reach the event loop.
struct PixelRaster {
    QRgb *bits = nullptr;     // the top row; null when the surface has no raster
    qsizetype rowStride = 0;  // pixels from the start of one row to the next
    int width = 0;
    int height = 0;
    double deviceScale = 0;   // device pixels per twip
};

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

    // A surface that keeps its pixels in memory may hand them out, mapped as
    // pixel() and setPixel() map them: pixel (rasterIndex(x, deviceScale),
    // rasterIndex(y, deviceScale)) when both are onRaster(). Whoever writes
    // there reports the pixels it changed through rasterWritten(). The
    // default has no raster, and callers then go through pixel() and
    // setPixel().
    virtual PixelRaster raster() { return {}; }
    // Device pixels per twip, as pixel() and setPixel() map points; 0 when
    // the surface does not say.
    virtual double deviceScale() const { return 0; }
    virtual void rasterWritten(const QRect &devicePixels) { Q_UNUSED(devicePixels); }
};

} // namespace tulvane
