#include "CanvasStrokes.h"

#include "Panel.h"
#include "PixelSurface.h"
#include "Presentation.h"
#include "StrokeLibrary.h"

namespace tulvane {

namespace {

// The written character's ink as the map reads it (StrokeInk on white): its
// light blue pixels and the smoothed edge around them, down to a quarter of
// the blue over the white paper.
QImage inkOf(const QImage &canvas)
{
    QImage ink = canvas.convertToFormat(QImage::Format_RGB32);
    ink.setDevicePixelRatio(canvas.devicePixelRatio());
    for (int y = 0; y < ink.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            const QRgb c = line[x];
            const bool blue = qBlue(c) == 0xFF && qRed(c) == qGreen(c) && qRed(c) <= 0xBF;
            line[x] = blue ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    return ink;
}

} // namespace

CanvasStrokes::CanvasStrokes(const CharacterStrokes &strokes, const CharacterScript &script,
                             const PixelSurface &canvas, const QImage &picture)
    : m_map(strokes, glyphPlacement(script), inkOf(picture))
    // Logical pixels of the canvas to twips, twips to the stroke data's units.
    , m_toData(dataToTwips(glyphPlacement(script).origin, glyphPlacement(script).points).inverted())
{
    for (int stroke = 0; stroke < m_map.strokeCount(); ++stroke) {
        for (const StrokePixelMap::Pixel &pixel : m_map.pixels(stroke)) {
            const QPointF centre = m_map.twipsCentre(pixel.device);
            m_original.push_back(canvas.pixel(centre.x(), centre.y()));
        }
    }
}

void CanvasStrokes::restore(PixelSurface &canvas) const
{
    std::size_t next = 0;
    for (int stroke = 0; stroke < m_map.strokeCount(); ++stroke) {
        for (const StrokePixelMap::Pixel &pixel : m_map.pixels(stroke)) {
            const QPointF centre = m_map.twipsCentre(pixel.device);
            canvas.setPixel(centre.x(), centre.y(), m_original[next++]);
        }
    }
}

std::vector<QPointF> CanvasStrokes::toData(const std::vector<QPointF> &canvasPoints) const
{
    std::vector<QPointF> data;
    data.reserve(canvasPoints.size());
    for (const QPointF &p : canvasPoints)
        data.push_back(m_toData.map(p * TwipsPerPixel));
    return data;
}

std::shared_ptr<const CharacterStrokes> CanvasStrokes::strokesOf(const CharacterScript &script)
{
    if (script.Strokes)
        return script.Strokes;
    const QList<uint> code = script.Glyph.toUcs4();
    if (code.size() != 1)
        return nullptr;
    auto found = StrokeLibrary::builtIn().find(code.front());
    return found ? std::make_shared<const CharacterStrokes>(std::move(*found)) : nullptr;
}

} // namespace tulvane
