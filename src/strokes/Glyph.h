#pragma once

#include "StrokeLibrary.h"

#include <QStringView>

#include <optional>

namespace tulvane {

// The face the program writes and prints characters in, whose metrics the
// stroke data shares. Controls, panels, sheets and reports all ask for it
// by this family name.
inline constexpr QStringView KaitiFamily = u"楷体_GB2312";

// The character a text is, when it is exactly one (one code point, a pair
// of surrogates included); 0 for an empty text, a longer one or a lone
// surrogate.
char32_t onlyCharacter(QStringView text);

// The built-in strokes of the one character a text is; nullopt when the text
// is not one character or the character has no record.
std::optional<CharacterStrokes> strokesOfGlyph(QStringView text);

} // namespace tulvane
