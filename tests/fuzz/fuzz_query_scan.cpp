// The query's scan on any text: the first character decides, a hit is the
// first place of that character in the lessons, and a script is played only
// where the catalogue has one.

#include "FuzzInput.h"
#include "LessonCatalogue.h"
#include "QueryScan.h"
#include "ScriptCatalogue.h"

using namespace tulvane;
using namespace tulvane::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = utf16Text(data, size);
    const QueryScanResult result = scanQuery(text, LessonCatalogue::lessonChars());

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
        require(ScriptCatalogue::lookup(place.lesson, place.tilePosition) != nullptr, "the played script exists");
        require(LessonCatalogue::character(place.lesson, place.tilePosition).toUcs4() == QList<uint>{typed.front()},
                "the played place holds the typed character");
    }
    // Only the first character counts.
    if (!typed.isEmpty()) {
        const char32_t first = typed.front();
        const QueryScanResult alone = scanQuery(QString::fromUcs4(&first, 1), LessonCatalogue::lessonChars());
        require(alone.found == result.found && alone.play.has_value() == result.play.has_value(),
                "the rest of the text is ignored");
    }
    return 0;
}
