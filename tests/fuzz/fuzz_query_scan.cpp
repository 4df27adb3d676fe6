// The query's scan on any text: the first character decides, a hit is the
// first place of that character in the lessons, and a record is played only
// where there is one. What the query writes is that character's record, or
// nothing when the character can be written nowhere.

#include "FuzzInput.h"
#include "CharacterRecords.h"
#include "LessonCatalogue.h"
#include "QueryScan.h"

using namespace tulvane;
using namespace tulvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = utf16Text(data, size);
    const auto hasRecord = [](int lesson, int position) {
        return CharacterRecords::has(LessonCatalogue::character(lesson, position).toUcs4().value(0));
    };
    const QueryScanResult result = scanQuery(text, LessonCatalogue::lessonChars(), hasRecord);

    const QList<uint> typed = text.toUcs4();
    bool anywhere = false;
    if (!typed.isEmpty()) {
        for (int lesson = 1; lesson <= LessonCatalogue::LessonCount && !anywhere; ++lesson)
            anywhere = LessonCatalogue::chars(lesson).toUcs4().contains(typed.front());
    }
    require(result.found == anywhere, "found exactly when some lesson holds the first character");
    if (result.play) {
        require(result.found, "a script is played only for a character found");
        const ScriptPlace place = *result.play;
        require(hasRecord(place.lesson, place.tilePosition), "the played record exists");
        require(LessonCatalogue::character(place.lesson, place.tilePosition).toUcs4() == QList<uint>{typed.front()},
                "the played place holds the typed character");
    }
    // Only the first character counts.
    if (!typed.isEmpty()) {
        const char32_t first = typed.front();
        const QueryScanResult alone =
            scanQuery(QString::fromUcs4(&first, 1), LessonCatalogue::lessonChars(), hasRecord);
        require(alone.found == result.found && alone.play.has_value() == result.play.has_value(),
                "the rest of the text is ignored");
    }
    const std::optional<CharacterScript> written = queryRecord(text);
    require(written.has_value() == (!typed.isEmpty() && CharacterRecords::has(typed.front())),
            "a character is written exactly when it has a record");
    if (written)
        require(written->Glyph.toUcs4() == QList<uint>{typed.front()}, "the written record is the typed character's");
    return 0;
}
