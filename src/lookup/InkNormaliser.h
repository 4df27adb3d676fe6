#pragma once

#include "Recogniser.h"

namespace tulvane {

// Drawn strokes moved and scaled so that their bounding box is centred in a
// square of side `side`, its longer side filling `fill` of the square and
// the proportions kept: a character drawn small in a corner of the pad
// reaches the recogniser as one drawn large in the middle. A drawing with no
// extent (a dot) keeps its size, centred. Strokes with no point are dropped.
QList<InkStroke> normaliseInk(const QList<InkStroke> &strokes, double side, double fill = 0.8);

} // namespace tulvane

namespace tulvane {

// Strokes smoothed and thinned: each point averaged with its neighbours
// (the first and last points kept), then only the points that a line
// between the kept ones misses by more than `tolerance` (Douglas–Peucker).
// Takes out the tremor of a hand or a finger, which the recogniser reads as
// turns.
QList<InkStroke> simplifyInk(const QList<InkStroke> &strokes, double tolerance);

} // namespace tulvane
