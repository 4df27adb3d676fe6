#pragma once

#include "CharacterScript.h"
#include "StrokePixelMap.h"

#include <QImage>
#include <QPointF>

#include <memory>
#include <vector>

namespace tulvane {

class PixelSurface;
struct CharacterStrokes;

// The written character on the canvas, stroke by stroke: which ink pixels of
// the canvas belong to which stroke, the colours they had when it was taken
// (so that a view that recolours them can put the character back as it
// was), and the way from the canvas's logical pixels to the stroke data's
// units, in which the judge works.
class CanvasStrokes {
public:
    // Taken while the canvas shows the written character whole (in the
    // light blue of a finished character); `picture` is the canvas's image.
    CanvasStrokes(const CharacterStrokes &strokes, const CharacterScript &script, const PixelSurface &canvas,
                  const QImage &picture);

    const StrokePixelMap &map() const { return m_map; }
    int strokeCount() const { return m_map.strokeCount(); }

    // Puts back the colours the pixels had when they were taken.
    void restore(PixelSurface &canvas) const;

    // Points in the canvas's logical pixels, in the stroke data's units.
    std::vector<QPointF> toData(const std::vector<QPointF> &canvasPoints) const;

    // The stroke data of a script: its own, or the built-in data of its one
    // character; null when there is none.
    static std::shared_ptr<const CharacterStrokes> strokesOf(const CharacterScript &script);

private:
    StrokePixelMap m_map;
    QTransform m_toData;
    std::vector<int> m_original;  // the colours of the map's pixels, stroke by stroke
};

} // namespace tulvane
