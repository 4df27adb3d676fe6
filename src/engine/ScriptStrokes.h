#pragma once

#include <memory>

namespace tulvane {

struct CharacterScript;
struct CharacterStrokes;

// The strokes of a record: the stroke data it carries, or else the built-in
// data of its glyph; null when neither has any.
std::shared_ptr<const CharacterStrokes> strokesOf(const CharacterScript &script);

} // namespace tulvane
