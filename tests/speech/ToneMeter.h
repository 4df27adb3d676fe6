#pragma once

#include <QByteArray>
#include <QList>

#include <vector>

// A listener of the tests' own: it reads a WAV file's samples, follows the
// pitch with YIN, cuts the voiced stretches into syllables and names each
// syllable's tone by the shape of its pitch. It shares no code with the
// program's speech, so that it judges what the program says by ear alone.
namespace tonemeter {

struct Sound {
    int rate = 0;
    std::vector<float> samples;  // mono, -1 to 1
};

// The samples of a 16-bit PCM WAV file (mono, or the first channel).
// A stream's header may give 0 or 0x7fffffff as its data size; the bytes
// present count then. Returns an empty sound for anything else.
Sound readWav(const QByteArray &bytes);

// Mono 16-bit little-endian PCM samples at the given rate, as a sound card
// is handed them.
Sound pcmSound(const QByteArray &pcm, int rate);

// One 10 ms frame: its pitch in semitones above 55 Hz (NaN where the frame
// is unvoiced or silent) and its loudness (RMS).
struct Frame {
    double pitch = 0;
    double loudness = 0;
};
using Track = std::vector<Frame>;
Track pitchTrack(const Sound &sound);

// The syllables of a track: runs of voiced frames at least 60 ms long,
// split where the voice stops for 50 ms, or for 30 ms that fall quiet.
struct Span {
    int first = 0;  // first frame
    int last = 0;   // last frame, inclusive
};
QList<Span> syllables(const Track &track);

// The tone (1 to 4) that the pitch of one syllable sounds like, judged on
// its loud part (the vowel; a voiced initial such as m or l is quieter).
int toneOf(const Track &track, Span span);

// The tones of the syllables of a WAV file, in order.
QList<int> tonesOf(const QByteArray &wav);

// The tones of a WAV file cut at its pauses (200 ms or more of near
// silence): one list of syllable tones per stretch of speech, in order.
QList<QList<int>> tonesByPause(const QByteArray &wav);
QList<QList<int>> tonesByPause(const Sound &sound);

// The tone a pinyin syllable is written with: 1 to 4 by its mark ("shān",
// "nǚ"), 0 for none (the neutral tone).
int markedTone(const QString &syllable);

} // namespace tonemeter
