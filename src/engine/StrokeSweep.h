#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace tulvane {

// The sweep primitives a stroke step may name.
enum class SweepPrimitive {
    SweepRight,
    SweepDown,
    SweepLeft,
    SweepUp,
    SlantDown,
    SlantRight,
    WedgeSweep,
    HookFrameSweep,
    FrameSweep,
    BarredFrameSweep,
    CrossSweep,
    BoxSweep,
    CombSweep,
};

// How many integer arguments a primitive takes.
constexpr int argumentCount(SweepPrimitive primitive)
{
    switch (primitive) {
    case SweepPrimitive::SweepRight:
    case SweepPrimitive::SweepDown:
    case SweepPrimitive::SweepLeft:
    case SweepPrimitive::SweepUp:
        return 4;
    case SweepPrimitive::SlantDown:
    case SweepPrimitive::SlantRight:
        return 5;
    case SweepPrimitive::WedgeSweep:
        return 6;
    case SweepPrimitive::HookFrameSweep:
        return 16;
    case SweepPrimitive::FrameSweep:
    case SweepPrimitive::CrossSweep:
    case SweepPrimitive::BoxSweep:
        return 14;
    case SweepPrimitive::BarredFrameSweep:
        return 26;
    case SweepPrimitive::CombSweep:
        return 32;
    }
    return 0;
}

// Some of a character's strokes, numbered from 1 in writing order (the
// order of the character's stroke data). Holds strokes 1 to MaxStroke.
class StrokeSet {
public:
    static constexpr int MaxStroke = 32;

    constexpr StrokeSet() = default;
    constexpr StrokeSet(std::initializer_list<int> strokes)
    {
        for (const int stroke : strokes) {
            if (stroke >= 1 && stroke <= MaxStroke)
                m_bits |= quint32{1} << (stroke - 1);
        }
    }

    constexpr bool contains(int stroke) const
    {
        return stroke >= 1 && stroke <= MaxStroke && ((m_bits >> (stroke - 1)) & 1u) != 0;
    }
    constexpr bool empty() const { return m_bits == 0; }
    // The first stroke in writing order; 0 for an empty set.
    constexpr int first() const
    {
        for (int stroke = 1; stroke <= MaxStroke; ++stroke) {
            if (contains(stroke))
                return stroke;
        }
        return 0;
    }

    friend constexpr bool operator==(StrokeSet, StrokeSet) = default;

private:
    quint32 m_bits = 0;
};

// One step of a character's animation: a primitive and its arguments, in the
// primitive's own order (twips on the writing canvas).
//
// Strokes, when given, limits the step to the ink of the strokes it writes:
// a probe then recolours a StrokeInk pixel only when the pixel belongs to one
// of them (which stroke a pixel belongs to comes from the character's stroke
// data; see SweepEngine::limitToStrokes). The step's pieces are its rectangle
// sweeps in the order it makes them (a composite's chain, SlantDown's eleven
// bands); piece i is limited to Strokes[i], and every piece from the last
// entry on to the last entry, so one entry limits the whole step. Probes made
// outside a rectangle sweep (WedgeSweep's triangles) count with the piece
// before them, or the first. Empty: the step recolours any StrokeInk it
// probes.
struct StrokeSweep {
    SweepPrimitive Primitive;
    std::vector<int> Arguments;
    std::vector<StrokeSet> Strokes = {};
};

} // namespace tulvane
