#pragma once

#include "StrokeLibrary.h"

#include <QString>

#include <optional>
#include <vector>

namespace tulvane {

// One character of a practice sheet: its reading, words and strokes.
struct SheetCharacter {
    QString glyph;
    QString pinyin;  // with its tone mark ("shān"); empty when the data has none
    QString words;   // its word group ("山水，火山"); empty when there is none
    CharacterStrokes strokes;
};

// A run of characters whose pages share one header: a lesson, or the
// characters someone listed.
struct SheetSection {
    QString title;
    std::vector<SheetCharacter> characters;
};

// What a practice sheet is made of: a lesson, a whole volume (one section per
// lesson, in catalogue order) or a list of characters.
struct SheetSubject {
    QString title;
    std::vector<SheetSection> sections;
};

// Why a text names no sheet.
enum class SubjectProblem {
    Empty,             // nothing but spaces
    UnknownLesson,     // starts like a lesson's label ("第1册…") but is none
    UnknownCharacter,  // a character the stroke data does not have
    TooLong,           // more characters than a sheet takes (MostSheetCharacters)
};

// The most characters a list may name: more than a whole volume, and few
// enough that the sheet is made in a few seconds and a bounded memory.
constexpr int MostSheetCharacters = 400;

struct SubjectResult {
    std::optional<SheetSubject> subject;
    SubjectProblem problem = SubjectProblem::Empty;  // when there is no subject
    QString culprit;  // the unknown lesson or character
};

// The sheet a text names. A lesson's exact label ("第1册第3课") is that
// lesson and "第1册" or "第2册" a whole volume; any other text starting with
// "第", a digit and "册" is an unknown lesson. Otherwise the text is a list of
// characters ("山水火"; spaces are ignored), each of which needs stroke data,
// at most MostSheetCharacters of them.
// Spaces around the text are ignored.
//
// Lesson characters carry the reading their lesson teaches, others the
// data's default reading.
SubjectResult resolveSheetSubject(const QString &text,
                                  const StrokeLibrary &library = StrokeLibrary::builtIn());

// The sheet of one lesson (LessonIndex 1..57); an empty subject outside that range.
SheetSubject lessonSubject(int lesson, const StrokeLibrary &library = StrokeLibrary::builtIn());

} // namespace tulvane
