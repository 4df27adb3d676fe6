#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

// What the speech voice is given for a word or a character: tone-numbered
// pinyin syllables as espeak-ng's cmn-latn-pinyin voice reads them ("yi2",
// "ge4", "ma5" for the neutral tone, "nv3" for nǚ).

// The spoken syllables of a word, one per character, as the word is said:
// the tone changes of 一 and 不 (一个 yi2 ge4, 不对 bu2 dui4), its neutral
// tones (妈妈 ma1 ma5) and the third-tone change (雨伞 yu2 san3). Words of the
// word groups come from the table data/spoken-words.tsv; any other text is
// read character by character with each character's own reading. Empty when
// the text is empty or holds a character without a reading.
QStringList spokenSyllables(const QString &word);

// A character's own reading, as its card shows it, tone-numbered ("yi1" for
// 一). Empty when the text is not one character with a reading.
QString spokenReading(const QString &glyph);

// A tone-marked syllable ("lǜ", "shān", "le") in the tone-numbered form
// ("lv4", "shan1", "le5").
QString numberedSyllable(const QString &marked);

} // namespace tulvane
