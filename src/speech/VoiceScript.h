#pragma once

#include "SpeechService.h"

#include <QStringList>

namespace tulvane {

// How the voice is run: the program, its voice and the arguments that make
// it read SSML on its standard input and write WAV on its standard output.
// Tests swap the program.
struct VoiceCommand {
    QString program = QStringLiteral("espeak-ng");
    QString voice = QStringLiteral("cmn-latn-pinyin");

    QStringList arguments() const;
};

// The pitch range the voice speaks a syllable of this tone with (1 to 4; 5
// for the neutral tone), in percent of its own. At its own range the voice's
// rising tone rises too little to be heard as rising and its dipping tone
// barely dips; a wider range makes both plain, while the level and the
// falling tone are clearest at the voice's own. Chosen by measuring the
// pitch of every lesson reading.
int pitchRangeOf(int tone);

// The SSML the voice reads for these utterances: each syllable at the pitch
// range of its tone, a pause between utterances. Syllables that are not
// tone-numbered pinyin ("shan1", "nv3", "ma5") are left out, so nothing in
// them can reach the voice as markup or as text to spell.
QString voiceScript(const QList<Utterance> &utterances);

// The tone of a tone-numbered syllable (1 to 5), or 0 when it is not one.
int toneOfSyllable(const QString &syllable);

} // namespace tulvane
