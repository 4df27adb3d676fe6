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
    // sees on the tile, which is the lesson's own: 园 on lesson 24's tile 9,
    // 北 on tile 11 of lesson 55 as on tile 11 of lesson 27.
    std::vector<CharacterScript> records;
};

// The plan of a lesson (LessonIndex 1..57); an empty plan, with lesson 0,
// outside that range.
LessonRunPlan planLessonRun(int lesson);

} // namespace tulvane
