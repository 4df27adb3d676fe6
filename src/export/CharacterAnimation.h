#pragma once

#include "SpeedOptions.h"

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace tulvane {

struct CharacterScript;

// How an exported animation is made: its size and its speed, given as the
// strides of a speed option ("中速" by default), which pace the sweeps and
// the pen as they pace the window.
struct AnimationSettings {
    int size = 256;  // pixels, the canvas being square
    qint16 sweepStride = DefaultSpeed.strides.sweep;
    qint16 scanStride = DefaultSpeed.strides.scan;
};

// The writing of one character as the canvas shows it, played offscreen and
// handed out frame by frame; the GIF, the numbered frames and the tests all
// take their pictures from here.
//
// The canvas is the window's writing canvas (4095 twips square) at a device
// pixel ratio that makes it `size` pixels, and the character is presented
// on it as in the window: the glyph stamped in black under the dotted guide
// grid, its strokes written by its sweeps or by the pen along its stroke
// data, then the finished character redrawn in light blue. The strokes run in
// animation time, sampled every FrameTime: the pen is advanced to each frame's
// time, and the sweeps' probes are charged the pacer's probe cost.
//
// Frames: first the stamped character (held FirstDelay), then one per
// FrameTime of the strokes (FrameDelay each) until the last stroke is done,
// then the finished character (held LastDelay). Delays are in hundredths of
// a second.
class CharacterAnimation {
public:
    static constexpr std::chrono::milliseconds FrameTime{40};
    static constexpr int FrameDelay = 4;
    static constexpr int FirstDelay = 50;
    static constexpr int LastDelay = 200;
    static constexpr int SmallestSize = 32;
    static constexpr int LargestSize = 2048;

    // Called with each frame, its delay, and the part of it that may differ
    // from the frame before, in pixels of the frame (the whole frame, or
    // more, for the first); returning false stops the play. The frame is the
    // canvas's own image, shared rather than copied: its pixels are the
    // wanted size, though it carries the device pixel ratio that scales the
    // canvas to them. A sink that keeps it keeps a picture that no later
    // frame changes (the canvas copies before it writes again).
    using Sink = std::function<bool(const QImage &frame, int delay, const QRect &changed)>;

    // Plays script at settings and hands every frame to sink. False when
    // the size is out of range, the script writes nothing (no sweeps and no
    // stroke data), or sink stopped it.
    static bool play(const CharacterScript &script, const AnimationSettings &settings, const Sink &sink);
};

} // namespace tulvane
