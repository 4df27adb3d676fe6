#pragma once

#include "CharacterScript.h"

#include <span>

namespace tulvane {

// Where a script sits in the catalogue: the lesson (LessonIndex) and the
// 1-based tile position, which is also the character's position in that
// lesson's LessonChars entry.
struct ScriptPlace {
    int lesson = 0;
    int tilePosition = 0;

    friend bool operator==(const ScriptPlace &, const ScriptPlace &) = default;
};

// The built-in character scripts: one for each of the 23 characters of
// lessons 1 to 5 (the five "看图读拼音识字" units of volume 1). Constant data,
// built on first use; nothing changes it at run time.
//
// Composite sweeps (CrossSweep, FrameSweep, BarredFrameSweep) are kept as one
// step each, with their arguments in call order; the sweep engine expands them.
class ScriptCatalogue {
public:
    static constexpr int RecordCount = 23;
    static constexpr int FirstLesson = 1;
    static constexpr int LastLesson = 5;

    // The script at (lesson, tile position), or nullptr when there is none:
    // any lesson outside 1..5, tile 5 of lessons 3 and 4, tiles 6 and up,
    // positions below 1.
    static const CharacterScript *lookup(int lesson, int tilePosition);

    // All scripts in catalogue order: lesson by lesson, tile by tile.
    static std::span<const CharacterScript> all();

    // places()[i] is where all()[i] sits.
    static std::span<const ScriptPlace> places();

    // How many scripted tiles a lesson has (0 outside lessons 1..5). The
    // positions are 1..tileCount(lesson) without gaps.
    static int tileCount(int lesson);
};

} // namespace tulvane
