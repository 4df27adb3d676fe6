#include "SpokenText.h"

#include "SpokenWords.h"

namespace tulvane {

Utterance readingUtterance(const QString &glyph)
{
    const QString reading = spokenReading(glyph);
    return {glyph, reading.isEmpty() ? QStringList() : QStringList{reading}};
}

Utterance wordUtterance(const QString &word)
{
    return {word, spokenSyllables(word)};
}

QList<Utterance> characterUtterances(const QString &glyph, const QStringList &words)
{
    QList<Utterance> utterances{readingUtterance(glyph)};
    // The built-in characters' word groups keep the space their panel
    // shows after the last word ("山水，火山 ").
    for (const QString &word : words)
        if (const QString spoken = word.trimmed(); !spoken.isEmpty())
            utterances.append(wordUtterance(spoken));
    return utterances;
}

Utterance textUtterance(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.toUcs4().size() == 1 ? readingUtterance(trimmed) : wordUtterance(trimmed);
}

} // namespace tulvane
