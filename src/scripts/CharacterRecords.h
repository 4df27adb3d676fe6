#pragma once

#include "CharacterScript.h"

#include <optional>

namespace tulvane {

// The record that writes a character, whichever way the character is asked
// for (a tile, the walk, the query).
//
// The 23 characters of the five "看图读拼音识字" units of volume 1 keep their
// built-in scripts. Every other character that the stroke data has gets a
// record made from it:
//  - Glyph: the character, at 200 points in the standard layout;
//  - Pinyin and ToneMark: the reading the lesson teaches (LessonWords), or
//    for a character outside the lessons the data's default reading, split
//    into its letters and the pinyin tone sign (none for the neutral tone);
//  - WordGroup: the lesson's two words; empty outside the lessons;
//  - StrokeCount: the number of strokes in the data;
//  - no sweeps, and the stroke data, which the pen writes along.
class CharacterRecords {
public:
    // The record for a character, or nullopt when neither the built-in
    // scripts nor the stroke data have it.
    static std::optional<CharacterScript> forCharacter(char32_t character);
    // Whether forCharacter() finds a record, without making it.
    static bool has(char32_t character);

    // The record made from the stroke data, also for the 23 characters that
    // have built-in scripts; nullopt when the data has no such character.
    static std::optional<CharacterScript> fromStrokeData(char32_t character);

    // What a tile of a lesson's board writes: the character the tile shows
    // (BoardPlan), so lesson 24's tile 9 writes 园. nullopt for a tile that
    // shows no character and for a lesson outside 1..57.
    static std::optional<CharacterScript> forTile(int lesson, int tile);
};

} // namespace tulvane
