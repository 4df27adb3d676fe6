#include "CharacterRecords.h"

#include "BoardPlan.h"
#include "LessonWords.h"
#include "Reading.h"
#include "ScriptCatalogue.h"
#include "StrokeLibrary.h"

#include <QList>

#include <algorithm>
#include <memory>

namespace tulvane {

namespace {

constexpr double DataGlyphPoints = 200;

const CharacterScript *builtInScript(char32_t character)
{
    const QString glyph = QString::fromUcs4(&character, 1);
    const auto all = ScriptCatalogue::all();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&glyph](const CharacterScript &script) { return script.Glyph == glyph; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace

std::optional<CharacterScript> CharacterRecords::forCharacter(char32_t character)
{
    if (const CharacterScript *script = builtInScript(character))
        return *script;
    return fromStrokeData(character);
}

bool CharacterRecords::has(char32_t character)
{
    return builtInScript(character) != nullptr || StrokeLibrary::builtIn().contains(character);
}

std::optional<CharacterScript> CharacterRecords::fromStrokeData(char32_t character)
{
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    std::optional<CharacterStrokes> strokes = library.find(character);
    if (!strokes)
        return std::nullopt;

    CharacterScript record;
    record.Glyph = QString::fromUcs4(&character, 1);
    const LessonWord *words = CharacterWords::find(character);
    const SplitReading reading = splitReading(words ? words->pinyin : library.defaultReading(character));
    record.Pinyin = reading.letters;
    record.ToneMark = toneSign(reading.tone);
    if (words)
        record.WordGroup = words->words;
    record.StrokeCount = static_cast<qint16>(strokes->strokes.size());
    record.GlyphFontSize = DataGlyphPoints;
    record.Layout = ScriptLayout::StandardLayout;
    record.Strokes = std::make_shared<const CharacterStrokes>(std::move(*strokes));
    return record;
}

std::optional<CharacterScript> CharacterRecords::forTile(int lesson, int tile)
{
    const QStringList tiles = BoardPlan::tileChars(lesson);
    if (tile < 1 || tile > tiles.size())
        return std::nullopt;
    const QList<uint> character = tiles[tile - 1].toUcs4();
    if (character.size() != 1)
        return std::nullopt;
    return forCharacter(character.front());
}

} // namespace tulvane
