#pragma once

#include <QString>

#include <span>

namespace tulvane {

// The reading and the word group of one lesson character, as a first-grade
// pupil learns it in the lesson that first teaches the character.
struct LessonWord {
    char32_t character = 0;
    QString pinyin;  // one syllable with its tone mark ("nǚ"); a neutral tone has none ("le")
    QString words;   // two words that use the character, joined by "，" ("山水，火山")
};

// The readings and word groups of the 440 distinct lesson characters, read
// from the table embedded in the program (data/lesson-characters.tsv, one
// row per character in the order the catalogue first names it). The table is
// parsed once, on first use; nothing changes it afterwards.
class LessonWords {
public:
    // The row of a character, or nullptr when the table has none.
    static const LessonWord *find(char32_t character);

    // Every row, in table order.
    static std::span<const LessonWord> all();
};

// The reading and word group of any character the query can write: the
// lesson table's row for a lesson character, otherwise the row of the table
// of the other characters of GB2312 level 1 (data/character-words.tsv,
// written by tools/lessonwords/generate.mjs), whose reading is the one a
// child meets most and whose words are two frequent words with the character
// in that reading.
class CharacterWords {
public:
    // The row of a character, or nullptr when neither table has one.
    static const LessonWord *find(char32_t character);

    // The rows of the characters no lesson teaches, in table order.
    static std::span<const LessonWord> outsideLessons();
};

} // namespace tulvane
