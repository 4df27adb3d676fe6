#pragma once

#include <QtGlobal>

#include <array>

namespace tulvane {

// The outer- and inner-loop steps of every rectangle sweep: the larger, the coarser and faster the
// strokes are written.
struct Strides {
    qint16 sweep;
    qint16 scan;
};

// A speed the window offers, by the name its option shows.
struct SpeedOption {
    const char16_t *name;
    Strides strides;
};

// The speed options, slowest first, in the order the window shows them.
inline constexpr std::array<SpeedOption, 4> SpeedOptions{{
    {u"慢速", {3, 2}},
    {u"中速", {5, 3}},
    {u"快速", {8, 6}},
    {u"最快", {13, 7}},
}};

// "中速": the option checked when the window opens, and the exports' speed
// when none is named.
inline constexpr const SpeedOption &DefaultSpeed = SpeedOptions[1];

// The strides in force when the window is first shown, and again when it
// comes back from the information window, whichever speed option is checked,
// until one is clicked.
inline constexpr Strides StartupStrides{6, 4};

} // namespace tulvane
