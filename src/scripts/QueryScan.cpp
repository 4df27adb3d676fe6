#include "QueryScan.h"

#include <QList>

#include <algorithm>

namespace tulvane {

QueryScanResult scanQuery(const QString &queryText, std::span<const QString> lessonChars)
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
        if (ScriptCatalogue::lookup(lesson, position)) {
            result.play = ScriptPlace{lesson, position};
            break;
        }
    }
    return result;
}

} // namespace tulvane
