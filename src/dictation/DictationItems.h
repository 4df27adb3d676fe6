#pragma once

#include "DictationSession.h"

namespace tulvane {

// The characters of a lesson (1 to 57) in the order it teaches them, or of
// the lessons from the first up to it, each once, with the stroke data and a word of each; none
// outside the lessons. A character without stroke data is left out.
QList<DictationItem> lessonDictation(int lesson, bool fromFirstLesson = false);

// The items of these characters, in this order, those with stroke data.
QList<DictationItem> dictationItems(const QStringList &glyphs);

} // namespace tulvane
