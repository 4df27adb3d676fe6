#pragma once

#include "VoiceScript.h"

#include <QByteArray>

namespace tulvane {

// Runs the voice once, to the end, and returns what it said as a complete
// WAV file; empty, with error set to one English line, when the program is
// missing, fails or says nothing. For work without a window (the command
// line); the window plays the voice as it comes, with EspeakSpeech.
QByteArray speakToWav(const QList<Utterance> &utterances, const VoiceCommand &command, QString &error);

} // namespace tulvane
