#include "VoiceScript.h"

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

QStringList VoiceCommand::arguments() const
{
    // -m: SSML; --stdin: the whole input at once; --stdout: WAV on stdout.
    // (Reading line by line instead would let one process say request after
    // request, but SSML read that way carries state from line to line.)
    return {u"-v"_s, voice, u"-m"_s, u"--stdin"_s, u"--stdout"_s};
}

int pitchRangeOf(int tone)
{
    return tone == 2 || tone == 3 ? 150 : 100;
}

int toneOfSyllable(const QString &syllable)
{
    if (syllable.size() < 2 || syllable.size() > 7)
        return 0;
    const QChar tone = syllable.back();
    if (tone < u'1' || tone > u'5')
        return 0;
    for (qsizetype i = 0; i + 1 < syllable.size(); ++i)
        if (syllable[i] < u'a' || syllable[i] > u'z')
            return 0;
    return tone.digitValue();
}

QString voiceScript(const QList<Utterance> &utterances)
{
    QString script = u"<speak>"_s;
    bool first = true;
    for (const Utterance &utterance : utterances) {
        QStringList spoken;
        for (const QString &syllable : utterance.syllables) {
            const int tone = toneOfSyllable(syllable);
            if (tone != 0)
                spoken << u"<prosody range=\"%1%\">%2</prosody>"_s.arg(pitchRangeOf(tone)).arg(syllable);
        }
        if (spoken.isEmpty())
            continue;
        if (!first)
            script += u"<break time=\"400ms\"/>"_s;
        first = false;
        script += spoken.join(u' ');
    }
    return script + u"</speak>"_s;
}

} // namespace tulvane
