#pragma once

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

// One step of a character's animation: a primitive and its arguments, in the
// primitive's own order (twips on the writing canvas).
struct StrokeSweep {
    SweepPrimitive Primitive;
    std::vector<int> Arguments;
};

} // namespace tulvane
