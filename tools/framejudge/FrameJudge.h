#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace tulvane {
struct CharacterStrokes;
}

namespace framejudge {

// One stroke as the stroke data draws it, in data units (y up): its outline
// as closed polygons, filled by the non-zero rule, and the pen's path.
struct DataStroke {
    std::vector<QPolygonF> outline;
    std::vector<QPointF> median;
};

std::vector<DataStroke> dataStrokes(const tulvane::CharacterStrokes &strokes);

// How the data lands on the frames: X = dx + scale·x, Y = dy − scale·y, in
// pixels of the frame, and how well the outlines then cover the finished
// character (intersection over union of the two pixel sets).
struct Fit {
    double scale = 0;
    double dx = 0;
    double dy = 0;
    double overlap = 0;
};

// Where the strokes lie on the frames: the fit, the outlines that hold each
// pixel's centre (bit i for stroke i, the first 32 strokes only), row by
// row, and each stroke's exclusive pixels.
struct Layout {
    Fit fit;
    QSize size;
    std::vector<quint32> outlines;
    std::vector<std::vector<QPoint>> exclusive;

    quint32 outlinesAt(QPoint p) const
    {
        return outlines[static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(size.width())
                        + static_cast<std::size_t>(p.x())];
    }
};

struct StrokeFigures {
    int exclusive = 0;    // pixels that only this stroke can have made
    // The share of them blue when a tenth of the next stroke's exclusive
    // pixels is blue (for the last stroke: at the last frame before the
    // finished character). Absent when the stroke has no exclusive pixels.
    std::optional<double> done;
    // The share of them that was blue before the stroke began (the frame in
    // which the first of its first twentieth along the pen's path is blue).
    std::optional<double> early;
};

struct Verdict {
    Fit fit;
    std::vector<StrokeFigures> strokes;
    int frames = 0;
    // The worst stroke of the character by each measure (1 and 0 when no
    // stroke has exclusive pixels).
    double leastDone() const;
    double mostEarly() const;
    int shortStrokes(double enough = 0.95) const;
    int earlyStrokes(double tooMuch = 0.02) const;
};

// Judges the writing of one character from its frames alone, in the order
// they are shown: the first is the stamped black character, the last the
// finished one, those between are the strokes being written.
//
// Nothing of the program's own drawing is used. The outlines are filled here
// at pixel centres and fitted to the ink of the last frame by scale and
// shift. A stroke's exclusive pixels are those inside its outline only, with
// no pixel of another outline and none outside the black ink of the first
// frame within 2 pixels. A pixel counts as blue from the first frame in
// which it is pure light blue.
class FrameJudge {
public:
    explicit FrameJudge(std::vector<DataStroke> strokes);

    // Frames must all have the size of the first.
    void addFrame(const QImage &frame);
    // Nullopt when fewer than three frames came or the outlines cannot be
    // fitted to the last one.
    std::optional<Verdict> finish();
    // The strokes laid on the first frame (the stamped character) and the
    // last so far (taken as the finished one); nullopt before two frames or
    // when the outlines cannot be fitted.
    std::optional<Layout> layout() const;

private:
    std::vector<DataStroke> m_strokes;
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
    std::vector<quint8> m_black;      // black in the first frame
    std::vector<quint8> m_guide;      // neither ink nor paper in the first frame
    std::vector<qint32> m_firstBlue;  // frame index, or -1
    std::vector<qint32> m_waiting;    // black pixels not yet blue
    QImage m_last;                    // the latest frame, judged once another follows
};

} // namespace framejudge
