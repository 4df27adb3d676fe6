#include "GifWriter.h"

#include "ExportModule.h"

namespace tulvane {

GifWriter::GifWriter(QSize size, std::span<const QRgb> palette) : m_size(size)
{
    QString problem;
    if (const ExportEntries *module = exportModule(&problem)) {
        m_encoder.reset(module->newGifEncoder(size, palette));
        m_error = m_encoder->error();
    } else {
        m_error = problem;
    }
}

GifWriter::~GifWriter() = default;

bool GifWriter::addFrame(std::span<const quint8> pixels, QRect area, int delay, int transparent)
{
    if (!ok())
        return false;
    const bool added = m_encoder->addFrame(pixels, area, delay, transparent);
    m_error = m_encoder->error();
    if (added)
        ++m_frames;
    return added;
}

QByteArray GifWriter::finish()
{
    if (!ok())
        return {};
    QByteArray bytes = m_encoder->finish();
    m_error = m_encoder->error();
    return bytes;
}

} // namespace tulvane
