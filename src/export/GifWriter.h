#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace tulvane {

class GifEncoder;

// Writes an animated GIF into memory with giflib: one global palette, frames
// of palette indexes, and a loop that never ends. Every giflib call is
// checked; after the first failure the writer does nothing more and error()
// says which frame failed and why. giflib is in the export module
// (ExportModule.h); when that cannot be loaded, error() says why from the
// start.
class GifWriter {
public:
    // A GIF of the given size whose frames use palette (2 to 256 colours,
    // padded to a power of two). The loop extension goes in before any frame.
    GifWriter(QSize size, std::span<const QRgb> palette);
    ~GifWriter();
    GifWriter(const GifWriter &) = delete;
    GifWriter &operator=(const GifWriter &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSize size() const { return m_size; }

    // Adds a frame shown for delay hundredths of a second. pixels holds the
    // palette indexes of the whole picture, row by row; only area (inside the
    // picture, not empty) is written, and the rest of the picture keeps the
    // earlier frames. Within area, pixels equal to transparent (when it is not
    // -1) keep them too.
    bool addFrame(std::span<const quint8> pixels, QRect area, int delay, int transparent = -1);

    int frameCount() const { return m_frames; }

    // Ends the file. The whole GIF, or an empty array after any failure;
    // nothing can be added afterwards.
    QByteArray finish();

private:
    QSize m_size;
    std::unique_ptr<GifEncoder> m_encoder;
    int m_frames = 0;
    QString m_error;
};

} // namespace tulvane
