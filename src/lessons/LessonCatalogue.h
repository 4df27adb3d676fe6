#pragma once

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace tulvane {

// The 57 lessons of the two first-grade volumes, in LessonIndex order (1..57):
// the label the lesson selector shows and the lesson's new characters
// (LessonChars). Constant data; nothing changes it at run time.
//
// Every character of LessonChars is one code point in U+4E00..U+9FFF, and
// positions inside an entry count code points from 1. The catalogue holds 441
// characters, 440 of them distinct: 北 is character 11 of both lesson 27 and
// lesson 55.
class LessonCatalogue {
public:
    static constexpr int LessonCount = 57;

    // The textbook volume of a lesson: 1 for lessons 1..23, 2 for 24..57; 0
    // outside 1..57.
    static int volume(int lesson);

    // Label and LessonChars entry of a lesson; an empty string outside 1..57.
    static QString label(int lesson);
    static QString chars(int lesson);

    // The labels and the LessonChars entries, entry i of lesson i at [i - 1].
    static std::span<const QString> labels();
    static std::span<const QString> lessonChars();

    // The lesson whose label equals text exactly (whole string, no trimming,
    // case- and width-sensitive), or nullopt. Labels are compared in
    // LessonIndex order; no two labels are equal.
    static std::optional<int> indexOfLabel(const QString &text);

    // Number of characters (code points) of a lesson's entry; 0 outside 1..57.
    static int length(int lesson);

    // Character k (1-based, by code point) of a lesson's entry; an empty
    // string when lesson or k is out of range.
    static QString character(int lesson, int k);

    // The 440 distinct characters of all entries, each at its first place,
    // in LessonIndex and position order.
    static std::vector<char32_t> distinctCharacters();
};

} // namespace tulvane
