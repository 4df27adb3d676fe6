#pragma once

#include <QByteArray>

#include <optional>

namespace tulvane {

// The layout of 16-bit PCM in a WAV byte stream, as espeak-ng writes it on
// its standard output: a RIFF header whose sizes are left at a large
// placeholder, since the length is not known while it speaks.
struct WavLayout {
    int rate = 0;          // samples per second
    int channels = 0;
    qsizetype dataStart = 0;  // offset of the first sample byte
};

// The layout once the header has arrived; nullopt while it is incomplete or
// when the bytes are not 16-bit PCM WAV.
std::optional<WavLayout> wavLayout(const QByteArray &bytes);

// The stream as a file: the RIFF and data sizes set to what arrived, a
// trailing half sample dropped. Empty when the bytes are not 16-bit PCM WAV.
QByteArray completedWav(const QByteArray &stream);

} // namespace tulvane
