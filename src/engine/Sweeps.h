#pragma once

#include "SpeedOptions.h"

#include "StrokeSweep.h"

#include <QtGlobal>

#include <span>

namespace tulvane {

class PixelSurface;
class StrokePixelMap;

// Told of every probe, so that the animation can be paced: of each probe
// on its own, or of a whole column (or row) of a rectangle sweep at once when
// the sweep runs straight on the surface's raster.
class ProbeObserver {
public:
    virtual ~ProbeObserver() = default;
    virtual void probed(qint64 count) = 0;
    // A piece of a step begins (see StrokeSweep): the strokes it writes, as
    // the step names them (empty when the step names none). Told whether or
    // not the engine limits the steps to their strokes.
    virtual void pieceStarting(StrokeSet strokes) { Q_UNUSED(strokes); }
};

// The sweep primitives. Each walks a region of the surface in a fixed order
// and turns every StrokeInk pixel it probes into SweptInk, so a stroke seems
// to grow in the direction of the walk. Rectangle sweeps read the strides the
// engine holds once, when they begin. Coordinates are
// twips; real values keep their fraction through a loop.
//
// A loop "from s to e by t" visits s, s + t, s + 2t, … while on the near side
// of e, so e itself is visited only when e − s is a multiple of t, and a start
// beyond the end visits nothing. Each value is s + k·t for a whole k, never a
// running sum. Forward sweeps start at (x1, y1); backward sweeps (SweepLeft,
// SweepUp) start at (x2, y2) and may miss x1 and y1.
//
// No geometry is checked: empty or reversed rectangles walk nothing, points
// off the surface read NoPixel and are left alone.
//
// On a surface that hands out its raster (the panels), the rectangle sweeps
// read and write the pixels directly, with the surface's own mapping, and
// tell the observer once per column (or row); on any other surface every
// probe goes through pixel() and setPixel(). Both make the same probes on the
// same pixels in the same order.
//
// A rectangle sweep's probe stands for every device pixel between it and the
// next probe (on both axes, up to the pixel of the rectangle's far edge), so a
// stride wider than a device pixel, as the faster speeds have on a scaled
// canvas, leaves no ink unwritten between the probes. The probe count, and so
// the pace, stays that of the probes alone. On a surface that does not give
// its deviceScale() the probes recolour their own pixels only.
class SweepEngine {
public:
    SweepEngine(PixelSurface &surface, Strides strides);

    // The strides of the rectangle sweeps that begin from now on.
    void setStrides(Strides strides) { m_strides = strides; }
    Strides strides() const { return m_strides; }

    void setProbeObserver(ProbeObserver *observer) { m_observer = observer; }

    // With a map of the surface's ink (built for this surface, at its device
    // pixel ratio, after the glyph was stamped), the steps that name their
    // strokes recolour only the ink of those strokes; see StrokeSweep. Null
    // (the default) recolours any ink. The map must outlive its use here.
    void limitToStrokes(const StrokePixelMap *map) { m_strokeMap = map; }

    // Recolours the pixel at (x, y) when it is exactly StrokeInk (and, in a
    // step limited to its strokes, belongs to one of the running piece's),
    // then tells the observer, if any, whatever the colour was.
    void probe(double x, double y);

    void SweepRight(double x1, double y1, double x2, double y2);
    void SweepDown(double x1, double y1, double x2, double y2);
    void SweepLeft(double x1, double y1, double x2, double y2);
    void SweepUp(double x1, double y1, double x2, double y2);

    // a holds the primitive's arguments a1 … an as a[0] … a[n-1]; a span
    // shorter than the primitive's argumentCount() walks nothing.
    // SlantDown: eleven SweepDown bands whose right edge moves from a3 to a5.
    // SlantRight: eleven SweepRight bands a3 / 10 thick; a4 is not read.
    // WedgeSweep: triangle, SweepDown(a5, a6, a1, a3), triangle.
    void SlantDown(std::span<const int> a);
    void SlantRight(std::span<const int> a);
    void WedgeSweep(std::span<const int> a);
    void HookFrameSweep(std::span<const int> a);
    void FrameSweep(std::span<const int> a);
    void BarredFrameSweep(std::span<const int> a);
    void CrossSweep(std::span<const int> a);
    void BoxSweep(std::span<const int> a);
    void CombSweep(std::span<const int> a);

    // Runs one step, or every step of a script in order. A step whose
    // argument count does not match its primitive is skipped with a warning.
    void run(const StrokeSweep &step);
    void run(std::span<const StrokeSweep> steps);

private:
    void runStep(const StrokeSweep &step);
    // What a probe does to its pixel, without telling the observer.
    void recolour(double x, double y);
    void walkRectangle(double outerFrom, double outerTo, double innerFrom, double innerTo,
                       bool outerIsX, int direction);
    // Makes piece `piece` of the running step the current one.
    void startPiece(std::size_t piece);
    // The strokes the current piece is limited to, or null when it is not.
    const StrokeSet *pieceLimit() const;

    PixelSurface &m_surface;
    Strides m_strides;
    ProbeObserver *m_observer = nullptr;
    const StrokePixelMap *m_strokeMap = nullptr;
    // The running step's stroke sets (empty outside run()), the current
    // piece's set and how many rectangle sweeps the step has begun.
    std::span<const StrokeSet> m_stepStrokes;
    StrokeSet m_pieceStrokes;
    std::size_t m_rectanglesInStep = 0;
};

} // namespace tulvane
