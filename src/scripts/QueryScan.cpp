#include "QueryScan.h"

#include "CharacterRecords.h"
#include "LessonCatalogue.h"

#include <QList>

#include <algorithm>

namespace tulvane {

QueryScanResult scanQuery(const QString &queryText, std::span<const QString> lessonChars,
                          const RecordCheck &hasRecord)
{
    QueryScanResult result;
    const QList<uint> typed = queryText.toUcs4();
    if (typed.isEmpty())
        return result;
    const uint wanted = typed.front();

    int lesson = 0;
    for (const QString &entry : lessonChars) {
        ++lesson;
        const QList<uint> characters = entry.toUcs4();
        const auto hit = std::find(characters.begin(), characters.end(), wanted);
        if (hit == characters.end())
            continue;

        result.found = true;
        const int position = static_cast<int>(hit - characters.begin()) + 1;
        if (hasRecord(lesson, position)) {
            result.play = ScriptPlace{lesson, position};
            break;
        }
    }
    return result;
}

std::optional<CharacterScript> queryRecord(const QString &queryText)
{
    const auto characterAt = [](int lesson, int position) {
        return static_cast<char32_t>(LessonCatalogue::character(lesson, position).toUcs4().value(0));
    };
    const QueryScanResult scan =
        scanQuery(queryText, LessonCatalogue::lessonChars(), [&characterAt](int lesson, int position) {
            return CharacterRecords::has(characterAt(lesson, position));
        });
    if (scan.play)
        return CharacterRecords::forCharacter(characterAt(scan.play->lesson, scan.play->tilePosition));
    const QList<uint> typed = queryText.toUcs4();
    if (typed.isEmpty())
        return std::nullopt;
    return CharacterRecords::forCharacter(typed.front());
}

} // namespace tulvane
