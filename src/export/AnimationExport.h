#pragma once

#include "CharacterAnimation.h"

#include <QByteArray>
#include <QString>

namespace tulvane {

class FrameFolder;
struct CharacterScript;

// The writing of a character as an animated GIF that loops for ever, in the
// canvas palette (InkPalette::canvas()): every frame after the first holds
// only the rectangle that changed since the one before, and in it only the
// changed pixels, the others transparent; a frame where nothing changed is
// one transparent pixel. Empty, with error set, when it cannot be made.
QByteArray animationGif(const CharacterScript &script, const AnimationSettings &settings, QString &error);

// Every frame of the writing as a numbered PNG into frames, which the caller
// then commits. The number of frames, or -1 with the folder's error.
int animationFrames(const CharacterScript &script, const AnimationSettings &settings, FrameFolder &frames);

} // namespace tulvane
