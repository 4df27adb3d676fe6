#pragma once

#include "Recogniser.h"

namespace tulvane {

// What the drawing pad holds and shows, without the widget: the strokes
// drawn so far, in pad coordinates, and up to `count` candidates for them,
// lesson characters first (in the recogniser's order within each group),
// asked for again after every stroke, undo and clear.
class HandwritingLookup {
public:
    explicit HandwritingLookup(const Recogniser &recogniser, int count = 10);

    bool available() const { return m_recogniser.available(); }
    QString unavailableReason() const { return m_recogniser.unavailableReason(); }

    // The pad's size, which the strokes are drawn in.
    void setBox(QSizeF box) { m_box = box; }

    // A stroke as the pointer draws it: pressed, moved, released. A move or
    // release without a press is ignored; the candidates change on release.
    void press(QPointF point);
    void move(QPointF point);
    void release(QPointF point);
    bool drawing() const { return m_drawing; }

    // Takes back the last stroke; clears everything.
    void undo();
    void clear();

    const QList<InkStroke> &strokes() const { return m_strokes; }
    const QList<Candidate> &candidates() const { return m_candidates; }

private:
    void recognise();

    const Recogniser &m_recogniser;
    int m_count;
    QSizeF m_box{300, 300};
    QList<InkStroke> m_strokes;
    QList<Candidate> m_candidates;
    bool m_drawing = false;
};

} // namespace tulvane
