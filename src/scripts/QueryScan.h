#pragma once

#include "CharacterScript.h"
#include "ScriptCatalogue.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace tulvane {

// Outcome of the scan of the lessons for a typed character.
struct QueryScanResult {
    // Some lesson contains the character.
    bool found = false;
    // The lesson and position whose record is written, if the scan reached one.
    std::optional<ScriptPlace> play;
};

// Whether there is a record to write for the character at (lesson, position).
using RecordCheck = std::function<bool(int lesson, int position)>;

// The query's search through the lessons. The query character is the first
// code point of queryText; the rest of the text is ignored, and an empty text
// finds nothing. lessonChars holds the LessonChars entries of lessons 1, 2, …
// in LessonIndex order (entry i at [i - 1]).
//
// Entries are scanned in order; in each, the first position (counting code
// points from 1) of the query character counts. The first hit sets found. If
// there is a record at (lesson, position), that is the one to play and the
// scan ends; otherwise the scan goes on with the later lessons. The only
// character found in two lessons is 北 (lessons 27 and 55).
QueryScanResult scanQuery(const QString &queryText, std::span<const QString> lessonChars,
                          const RecordCheck &hasRecord);

// What the query writes for the text in the query box: the record of the
// first lesson that holds the query character (in the scan's order), or, for
// a character outside the lessons, its record from the stroke data (reading
// and stroke count; no word group). nullopt when the character can be
// written nowhere, which the query tells the user.
std::optional<CharacterScript> queryRecord(const QString &queryText);

} // namespace tulvane
