#include "ScriptStrokes.h"

#include "CharacterScript.h"
#include "Glyph.h"

namespace tulvane {

std::shared_ptr<const CharacterStrokes> strokesOf(const CharacterScript &script)
{
    if (script.Strokes)
        return script.Strokes;
    std::optional<CharacterStrokes> found = strokesOfGlyph(script.Glyph);
    return found ? std::make_shared<const CharacterStrokes>(std::move(*found)) : nullptr;
}

} // namespace tulvane
