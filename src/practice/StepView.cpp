/*
 * Recolours a canvas stroke by stroke through a StrokePixelMap, and builds the caption that names
 * a stroke.
 */
#include "StepView.h"

#include "Palette.h"
#include "PixelSurface.h"
#include "StrokePixelMap.h"

namespace tulvane {

void paintStroke(const StrokePixelMap &map, PixelSurface &canvas, int stroke, int rgb)
{
    for (const StrokePixelMap::Pixel &pixel : map.pixels(stroke)) {
        // setPixel is given the pixel's centre as the map converts it to twips.
        const QPointF centre = map.twipsCentre(pixel.device);
        canvas.setPixel(centre.x(), centre.y(), rgb);
    }
}

void paintSteps(const StrokePixelMap &map, PixelSurface &canvas, int current)
{
    for (int stroke = 0; stroke < map.strokeCount(); ++stroke) {
        const int rgb = stroke < current ? SweptInk : stroke == current ? CurrentStrokeInk : ComingStrokeInk;
        paintStroke(map, canvas, stroke, rgb);
    }
}

QString strokeCaption(int stroke, StrokeType type)
{
    const QString number = QStringLiteral("第%1笔").arg(stroke + 1);
    const QString name = strokeTypeName(type);
    // Strokes are counted from 0, so stroke 2 reads 第3笔, and a type with an empty name adds no
    // space.
    return name.isEmpty() ? number : number + u' ' + name;
}

} // namespace tulvane
