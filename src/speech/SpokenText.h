#pragma once

#include "SpeechService.h"

#include <QStringList>

namespace tulvane {

// What the program says, as utterances for a SpeechService, with the spoken
// pinyin of the lesson data (tone changes and neutral tones applied).

// A character's own reading ("山": shan1). No syllables when it has none.
Utterance readingUtterance(const QString &glyph);

// A word as it is spoken ("一个": yi2 ge4).
Utterance wordUtterance(const QString &word);

// A character's reading, then each word of its word group (spaces around
// a word are not part of it).
QList<Utterance> characterUtterances(const QString &glyph, const QStringList &words);

// What `--say TEXT` says: the reading of a single character, else the word.
Utterance textUtterance(const QString &text);

} // namespace tulvane
