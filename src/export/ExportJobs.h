#pragma once

#include "CharacterAnimation.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tulvane {

struct CharacterScript;

// The exports as a teacher asks for them, from the window's menus or from
// the command line: each makes its file from what it is given and writes it
// whole or not at all. On failure, error says in one line what went wrong,
// naming the lesson, character or file at fault.

// The speed options by their names in the window ("慢速", "中速", "快速",
// "最快"), slowest first.
QStringList speedNames();

// The settings for an animation of `size` pixels at the named speed; an
// empty speed is "中速". nullopt, with error set, for an unknown speed or a
// size outside CharacterAnimation's range.
std::optional<AnimationSettings> animationSettings(int size, const QString &speed, QString &error);

// The one character a text names ("我", spaces around it ignored), or 0 with
// error set when the text is empty or holds more than one character.
char32_t singleCharacter(const QString &text, QString &error);

// The practice sheet of a lesson ("第1册第3课"), a volume ("第1册") or a list
// of characters ("山水火") as a PDF file.
bool saveSheet(const QString &subject, const QString &path, QString &error);

// The stroke sequence of a character as a PNG strip (DefaultStripCellSize).
bool saveStrokeStrip(char32_t character, const QString &path, QString &error);

// The writing of a character as an animated GIF.
bool saveAnimationGif(const CharacterScript &script, const AnimationSettings &settings, const QString &path,
                      QString &error);

// Every frame of the writing as a numbered PNG in folder, which is made when
// missing. The number of frames, or -1.
int saveAnimationFrames(const CharacterScript &script, const AnimationSettings &settings, const QString &folder,
                        QString &error);

} // namespace tulvane
