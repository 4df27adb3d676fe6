#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <span>
#include <vector>

namespace tulvane {

struct CharacterStrokes;

// Where a glyph is printed on a panel: its text position (the top-left corner
// of the text line) in twips, and the font size in points.
struct GlyphPlacement {
    QPointF origin;
    double points = 200;
};

// Which stroke every ink pixel of a stamped glyph belongs to, and where the
// pen passes it. Built once per character from the stroke data and the
// canvas right after the glyph was stamped; nothing in it changes afterwards.
//
// The ink is every pixel of the canvas image that is exactly StrokeInk. The
// stroke outlines are mapped onto the image through dataToTwips at the
// image's device pixel ratio and filled without smoothing:
//  - a pixel that one outline holds belongs to that stroke;
//  - where outlines overlap, to the earliest of them in writing order (the
//    pen put its ink there first);
//  - a pixel that no outline holds (the face and the data differ by a pixel
//    here and there along the edges) belongs to the stroke whose outline is
//    nearest, measured to the centres of the pixels the outlines hold within
//    eight pixels of the ink's bounding box; ties go to the earlier stroke.
// So every ink pixel belongs to exactly one stroke (unless the character has
// no strokes at all, when nothing belongs to any).
//
// "Along" is the arc length, in twips, from the start of the stroke's median
// (the pen's path) to the point of the median nearest to the pixel's centre.
// It runs from 0 to the median's length.
class StrokePixelMap {
public:
    struct Pixel {
        QPoint device;  // column and row in the canvas image
        float along;    // twips along the stroke's median
    };

    StrokePixelMap(const CharacterStrokes &strokes, GlyphPlacement placement, const QImage &canvas);

    int strokeCount() const { return static_cast<int>(m_strokes.size()); }
    // The pixels of one stroke in the order the pen reaches them (by along,
    // then row, then column). Empty for a stroke out of range.
    std::span<const Pixel> pixels(int stroke) const;
    // Length of the stroke's median, in twips; 0 for a stroke out of range.
    double medianLength(int stroke) const;
    // The stroke's median in twips on the canvas, from its start to its end.
    std::span<const QPointF> median(int stroke) const;

    // The stroke a pixel of the image belongs to, or -1 when it is no ink.
    int strokeAt(QPoint device) const;
    // Ink pixels in all, and how many of them no outline held.
    int inkPixelCount() const { return m_inkCount; }
    int nearestRulePixelCount() const { return m_nearestCount; }

    // Device pixels per twip of the canvas the map was built for.
    double deviceScale() const { return m_deviceScale; }
    // The centre of a device pixel, in twips.
    QPointF twipsCentre(QPoint device) const;

private:
    struct StrokeEntry {
        std::vector<Pixel> pixels;
        std::vector<QPointF> median;  // twips
        double length = 0;
    };

    std::vector<StrokeEntry> m_strokes;
    QRect m_area;                 // the part of the image the map covers
    std::vector<quint8> m_owner;  // per pixel of m_area: stroke index + 1, or 0
    double m_deviceScale = 1;
    int m_inkCount = 0;
    int m_nearestCount = 0;
};

} // namespace tulvane
