#pragma once

#include "LessonWords.h"

#include <QString>

#include <vector>

namespace tulvane {

// A table of readings and word groups as the files in data/ hold them: a
// header "character<TAB>pinyin<TAB>words", then one row per character.
// Malformed rows are left out with a warning; the tests keep the files clean.
struct WordTable {
    std::vector<LessonWord> rows;    // file order
    std::vector<LessonWord> sorted;  // by character, for find()

    static WordTable load(const QString &resourcePath);
    const LessonWord *find(char32_t character) const;
};

} // namespace tulvane
