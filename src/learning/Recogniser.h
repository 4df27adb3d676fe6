#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace tulvane {

// One stroke as drawn: its points in order, in the coordinates of the box it
// was drawn in (y downward).
using InkStroke = QList<QPointF>;

struct Candidate {
    QString glyph;
    double score = 0;  // higher is better; comparable within one answer only
};

// Names the characters that drawn strokes may be, best first.
class Recogniser {
public:
    virtual ~Recogniser() = default;
    // False when it cannot recognise anything (no model); unavailableReason()
    // then says why, in Chinese, for the user.
    virtual bool available() const = 0;
    virtual QString unavailableReason() const = 0;
    virtual QList<Candidate> recognise(const QList<InkStroke> &strokes, QSizeF box, int count = 10) const = 0;
};

} // namespace tulvane
