#include "Glyph.h"

namespace tulvane {

char32_t onlyCharacter(QStringView text)
{
    if (text.size() == 1 && !text.front().isSurrogate())
        return text.front().unicode();
    if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return 0;
}

std::optional<CharacterStrokes> strokesOfGlyph(QStringView text)
{
    const char32_t c = onlyCharacter(text);
    if (c == 0)
        return std::nullopt;
    return StrokeLibrary::builtIn().find(c);
}

} // namespace tulvane
