#pragma once

// Turning a fuzzer's bytes into the texts a user could type. Text boxes hold
// UTF-16, so the bytes are read as UTF-16 code units (little-endian pairs):
// every QString can be reached, lone surrogates included.

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tulvane::fuzzing {

inline QString utf16Text(const std::uint8_t *data, std::size_t size)
{
    QString text;
    text.reserve(static_cast<qsizetype>(size / 2));
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    return text;
}

// Splits the input at the first 0x00 0x00 unit: the part before and after it.
struct TwoTexts {
    QString first;
    QString second;
};

inline TwoTexts twoTexts(const std::uint8_t *data, std::size_t size)
{
    const QString all = utf16Text(data, size);
    const qsizetype cut = all.indexOf(QChar(0));
    if (cut < 0)
        return {all, QString()};
    return {all.left(cut), all.mid(cut + 1)};
}

// A finding: the fuzzer reports the input that led here.
[[noreturn]] inline void broken(const char *what)
{
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void require(bool condition, const char *what)
{
    if (!condition)
        broken(what);
}

} // namespace tulvane::fuzzing
