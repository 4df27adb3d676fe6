#include "DictationItems.h"

#include "LessonCatalogue.h"
#include "LessonWords.h"
#include "Glyph.h"

#include <QSet>

namespace tulvane {

QList<DictationItem> dictationItems(const QStringList &glyphs)
{
    QList<DictationItem> items;
    for (const QString &glyph : glyphs) {
        const char32_t code = onlyCharacter(glyph);
        if (code == 0)
            continue;
        const std::optional<CharacterStrokes> strokes = StrokeLibrary::builtIn().find(code);
        if (!strokes || strokes->strokes.empty())
            continue;
        DictationItem item;
        item.glyph = glyph;
        if (const LessonWord *row = CharacterWords::find(code)) {
            item.reading = row->pinyin;
            item.wordGroup = row->words;
            for (const QString &word : row->words.split(u'，', Qt::SkipEmptyParts)) {
                if (word.contains(glyph) && word != glyph) {
                    item.word = word;
                    break;
                }
            }
        }
        if (item.reading.isEmpty())
            item.reading = StrokeLibrary::builtIn().defaultReading(code);
        for (const Stroke &stroke : strokes->strokes) {
            item.medians.push_back(stroke.median);
            item.types.push_back(stroke.type);
        }
        items.append(item);
    }
    return items;
}

QList<DictationItem> lessonDictation(int lesson, bool fromFirstLesson)
{
    QStringList glyphs;
    QSet<QString> seen;
    if (lesson < 1 || lesson > LessonCatalogue::LessonCount)
        return {};
    for (int l = fromFirstLesson ? 1 : lesson; l <= lesson; ++l)
        for (int k = 1; k <= LessonCatalogue::length(l); ++k) {
            const QString glyph = LessonCatalogue::character(l, k);
            if (!seen.contains(glyph)) {
                seen.insert(glyph);
                glyphs << glyph;
            }
        }
    return dictationItems(glyphs);
}

} // namespace tulvane
