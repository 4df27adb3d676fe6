#include "WavBytes.h"

#include <QtEndian>

namespace tulvane {

namespace {

quint16 read16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 read32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

} // namespace

std::optional<WavLayout> wavLayout(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavLayout layout;
    bool format = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const quint32 size = read32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (bytes.mid(at, 4) == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return std::nullopt;
            if (read16(bytes, body) != 1 || read16(bytes, body + 14) != 16)
                return std::nullopt;  // not 16-bit PCM
            layout.channels = read16(bytes, body + 2);
            layout.rate = int(read32(bytes, body + 4));
            if (layout.channels < 1 || layout.rate < 1)
                return std::nullopt;
            format = true;
        } else if (bytes.mid(at, 4) == "data") {
            if (!format)
                return std::nullopt;
            layout.dataStart = body;
            return layout;
        }
        if (size > quint32(bytes.size()))
            return std::nullopt;  // a chunk other than data cannot be this long
        at = body + qsizetype(size) + qsizetype(size & 1);
    }
    return std::nullopt;
}

QByteArray completedWav(const QByteArray &stream)
{
    const std::optional<WavLayout> layout = wavLayout(stream);
    if (!layout)
        return {};
    const qsizetype frame = 2 * layout->channels;
    const qsizetype data = (stream.size() - layout->dataStart) / frame * frame;
    QByteArray file = stream.left(layout->dataStart + data);
    qToLittleEndian<quint32>(quint32(file.size() - 8), file.data() + 4);
    qToLittleEndian<quint32>(quint32(data), file.data() + layout->dataStart - 4);
    return file;
}

} // namespace tulvane
