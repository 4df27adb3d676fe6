#pragma once

#include "ScriptCatalogue.h"

#include <QString>

#include <optional>
#include <span>

namespace tulvane {

// Outcome of a query for a typed character.
struct QueryScanResult {
    // Some lesson contains the character. When clear, the query tells the user
    // that there is no such character and empties the query box.
    bool found = false;
    // The script to play, if the scan reached one.
    std::optional<ScriptPlace> play;
};

// The query's search through the lessons. The query character is the first
// code point of queryText; the rest of the text is ignored, and an empty text
// finds nothing. lessonChars holds the LessonChars entries of lessons 1, 2, …
// in LessonIndex order (entry i at [i - 1]).
//
// Entries are scanned in order; in each, the first position (counting code
// points from 1) of the query character counts. The first hit sets found. If
// the ScriptCatalogue has a script at (lesson, position), that is the one to
// play and the scan ends. Otherwise (today every lesson after 5) the character
// still counts as found, nothing is played for that lesson, and the scan goes
// on with the later lessons, so a script added later for any lesson that
// contains the character is reached. The only character found in two lessons
// is 北 (lessons 27 and 55), neither of which has scripts.
QueryScanResult scanQuery(const QString &queryText, std::span<const QString> lessonChars);

} // namespace tulvane
