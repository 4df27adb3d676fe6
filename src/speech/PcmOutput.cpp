#include "PcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace tulvane {

struct QtPcmOutput::Sink {
    std::unique_ptr<QAudioSink> sink;
    QIODevice *device = nullptr;  // owned by the sink
};

QtPcmOutput::QtPcmOutput() : m_sink(std::make_unique<Sink>()) {}

QtPcmOutput::~QtPcmOutput()
{
    if (m_sink->sink)
        m_sink->sink->stop();
}

bool QtPcmOutput::deviceExists()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool QtPcmOutput::open(int rate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    m_sink->sink = std::make_unique<QAudioSink>(device, format);
    m_sink->device = m_sink->sink->start();
    return m_sink->device != nullptr;
}

qint64 QtPcmOutput::write(const char *data, qint64 size)
{
    if (!m_sink->device)
        return 0;
    const qint64 room = m_sink->sink->bytesFree() / 2 * 2;
    const qint64 taken = m_sink->device->write(data, std::min(size, room));
    return std::max<qint64>(taken, 0);
}

bool QtPcmOutput::drained() const
{
    // Idle: the sink ran out of samples, so the last ones have been played.
    return !m_sink->sink || m_sink->sink->state() != QAudio::ActiveState;
}

} // namespace tulvane
