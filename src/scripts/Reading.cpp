#include "Reading.h"

namespace tulvane {

namespace {

// The combining marks that carry the four tones once a syllable is
// decomposed; the diaeresis of ü is not among them.
int toneOfCombiningMark(char16_t c)
{
    switch (c) {
    case 0x0304:  // macron
        return 1;
    case 0x0301:  // acute
        return 2;
    case 0x030C:  // caron
        return 3;
    case 0x0300:  // grave
        return 4;
    default:
        return 0;
    }
}

} // namespace

SplitReading splitReading(const QString &marked)
{
    SplitReading result;
    const QString decomposed = marked.normalized(QString::NormalizationForm_D);
    QString letters;
    letters.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (const int tone = toneOfCombiningMark(c.unicode())) {
            result.tone = tone;
            continue;
        }
        letters.append(c);
    }
    result.letters = letters.normalized(QString::NormalizationForm_C);
    return result;
}

QString toneSign(int tone)
{
    switch (tone) {
    case 1:
        return QString(QChar(0x02C9));
    case 2:
        return QString(QChar(0x02CA));
    case 3:
        return QString(QChar(0x02C7));
    case 4:
        return QString(QChar(0x02CB));
    default:
        return {};
    }
}

} // namespace tulvane
