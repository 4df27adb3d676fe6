#pragma once

#include <QString>

namespace tulvane {

// A reading as the pinyin panel shows it: the syllable's letters, and the
// tone, whose mark is printed above them.
struct SplitReading {
    QString letters;  // the letters without the tone ("shan", "lü")
    int tone = 0;     // 1 to 4; 0 for the neutral tone, which has no mark
};

// Splits a syllable written with its tone mark ("shān", "nǚ", "le") into its
// letters and its tone. ü keeps its dots. Text with two tone marks keeps the
// last one's tone.
SplitReading splitReading(const QString &marked);

// The pinyin tone sign of a tone: "ˉ" (U+02C9), "ˊ" (U+02CA), "ˇ" (U+02C7) or
// "ˋ" (U+02CB) for tones 1 to 4; empty for the neutral tone and anything else.
QString toneSign(int tone);

} // namespace tulvane
