#pragma once

#include <QString>

#include <optional>

namespace tulvane {

// The rules of the automatic walk through the lessons, free of widgets: how
// Start and each tick read and rewrite the two start boxes, where the walk's
// cursor goes, which lesson run a tick plays and what the position display
// shows.
//
// The cursor (DemoCursor) is a double. After a tick's increment, cursor c
// denotes LessonIndex c + 5: -4..0 are the picture-and-pinyin units 1-5 of
// volume 1, 1..18 volume 1's lessons, 19..22 volume 2's first literacy group,
// 23..48 volume 2's lessons and 49..52 its second literacy group. It starts at
// -5, one before the first lesson.
//
// Box lengths count code points.


// A number read the way the start boxes are read: blanks, tabs and line feeds
// are skipped anywhere, then an optional sign, decimal digits, an optional
// decimal point with more digits and an optional exponent (E or D) are taken
// as far as they go. Text with no leading number reads as 0, so "ab" is 0,
// "1a" is 1 and "-3" is -3. The &H and &O prefixes are not read ("&H10" is 0).
// An overflowing exponent reads as 0 as well.
double leadingNumber(const QString &text);

// ---- Start ("开始") -----------------------------------------------------

// Start's lesson-box normalisation: empty text, a single space, text longer
// than two characters, or a number greater than 30 becomes "01"; anything else
// is kept. The empty and one-space tests come before the number is read.
QString normalisedStartLesson(const QString &lessonText);

// The cursor that Start sets from the volume box, the (normalised) lesson box
// and the cursor as it stands. It is one before the first lesson to run,
// because every tick adds 1 before it acts.
//  - Volume "1": lesson number - 1, except that the exact texts "01".."05"
//    give -5..-1; then anything below -5 becomes -5.
//  - Volume "2": the exact texts "01".."04" give 18..21; any other text gives
//    lesson number + 21.
//  - Any other volume text leaves the cursor as it is.
// A lesson text that is not a number is read by leadingNumber(): "ab" counts
// as 0 and "1a" as 1. Nothing fails; a walk started from a text that does not
// begin with a digit goes back to the first lesson at its first tick anyway.
double startCursor(const QString &volumeText, const QString &lessonText, double cursor);

struct WalkStart {
    QString lessonText;  // to be written back to the lesson box
    double cursor = 0;
};

// Start's steps on the boxes in order: normalise the lesson box, then set the
// cursor from the volume box and the normalised lesson text.
WalkStart startWalk(const QString &volumeText, const QString &lessonText, double cursor);

// ---- Tick of the walk timer ---------------------------------------------

// The tick's lesson-box normalisation: empty, " " or longer than two
// characters becomes "01". Numbers are not checked here.
QString normalisedTickLesson(const QString &lessonText);

// Whether the text's first character is an ASCII digit (code 48..57). Empty
// text does not begin with a digit.
bool beginsWithDigit(const QString &lessonText);

// The tick's cursor: back to -5 when the lesson box does not begin with a
// digit, then plus 1.
double tickCursor(const QString &lessonText, double cursor);

// The cursor of the last lesson, "第2册识字学词学句二4".
inline constexpr double LastLessonCursor = 52;

// Whether a tick's cursor has gone past the last lesson. The walk ends there:
// the tick stops it instead of showing a position that names no lesson, and
// puts the start boxes back on the first lesson for the next Start.
inline bool walkHasEnded(double cursor)
{
    return cursor > LastLessonCursor;
}

// The lesson (LessonIndex 1..57) whose run a tick at this cursor plays:
// cursor + 5 for the whole cursors -4..52; nullopt for any other cursor,
// which names no lesson.
std::optional<int> lessonRunFor(double cursor);

// What a tick writes into the lesson box after its lesson run: "01".."05" for
// -4..0; the cursor's plain digits for any other cursor not above 18 ("7",
// "-5", no leading space); nullopt above 18, where the box is left as it is.
std::optional<QString> tickLessonText(double cursor);

struct WalkTick {
    QString normalisedText;       // the lesson box as the tick reads it, before its run
    QString lessonText;           // the lesson box after the tick
    double cursor = 0;            // the cursor after the increment
    std::optional<int> lessonRun; // the lesson run to play, if any
};

// A tick's steps on the boxes and the cursor, in order: normalise the lesson
// box, restart at -5 when it does not begin with a digit, add 1, pick the
// lesson run, and write the lesson box.
WalkTick tickWalk(const QString &lessonText, double cursor);


// ---- The position displays ----------------------------------------------

// What the two position displays over the start boxes show for a position of
// the walk: the volume, and the lesson as the lesson box would read it
// ("01".."05" for the units, " 7" for a lesson, "04" for volume 2's fourth
// literacy unit).
struct PositionTexts {
    QString volume;
    QString lesson;
};
PositionTexts positionDisplayTexts(double cursor);

// The walk's cursor at the lesson that teaches a character (one code point):
// LessonIndex - 5, the cursor at which a tick plays that lesson. A character
// on the boards of several lessons (北, on 第2册识字学词学句一4 and 二2) gets the
// first of them in walk order, where the walk teaches it first. nullopt for
// a character no lesson teaches, and for text that is not one code point.
std::optional<double> lessonCursorOf(const QString &glyph);

// What the position displays show for a character played by hand: the
// position of its lesson as the walk shows it, or two empty texts for a
// character outside the lessons.
PositionTexts lessonPositionTexts(const QString &glyph);

// ---- The volume box -----------------------------------------------------

// The volume box's Change rule: text longer than one character keeps only its
// first character; then a number greater than 2 becomes "2". Other text,
// numeric or not, is kept. Applying the rule to its own result changes
// nothing, so writing the result back (which raises Change again) settles at
// once.
QString volumeBoxAfterChange(const QString &volumeText);

// The volume box's Click rule: "1" becomes "2", anything else becomes "1".
QString volumeBoxAfterClick(const QString &volumeText);

} // namespace tulvane
