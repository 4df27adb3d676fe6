#pragma once

#include "CharacterScript.h"

#include <QString>

#include <vector>

namespace tulvane {

// What the run of one lesson does when a tick of the walk reaches it: print
// the lesson's label on the label panel, lay the lesson on the board (the
// first lesson clears the board first), and write the characters of its
// tiles in tile order, each to the end of its pause.
struct LessonRunPlan {
    int lesson = 0;
    QString label;
    bool clearBoardFirst = false;
    // One record per tile that shows a character: the character the pupil
    // sees on the tile. So lesson 24 writes 圆 on its tile 9, and lesson 55
    // does not write its 北, which is on no tile (lesson 27 writes it).
    std::vector<CharacterScript> records;
};

// The plan of a lesson (LessonIndex 1..57); an empty plan, with lesson 0,
// outside that range.
LessonRunPlan planLessonRun(int lesson);

} // namespace tulvane
