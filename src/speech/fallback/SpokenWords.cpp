#include "SpokenWords.h"

#include "LessonWords.h"
#include "Reading.h"

namespace tulvane {

QString spokenReading(const QString &glyph)
{
    const QList<uint> code = glyph.toUcs4();
    const LessonWord *row = code.size() == 1 ? LessonWords::find(code[0]) : nullptr;
    if (!row)
        return {};
    const SplitReading split = splitReading(row->pinyin);
    QString letters = split.letters;
    letters.replace(QChar(0xfc), u'v');
    return letters + QString::number(split.tone == 0 ? 5 : split.tone);
}

QStringList spokenSyllables(const QString &word)
{
    QStringList syllables;
    for (const uint code : word.toUcs4()) {
        const QString reading = spokenReading(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        if (reading.isEmpty())
            return {};
        syllables << reading;
    }
    return syllables;
}

} // namespace tulvane
