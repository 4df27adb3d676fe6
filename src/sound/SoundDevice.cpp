#include "PcmOutput.h"
#include "SoundModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <memory>

namespace tulvane {
namespace {

// The default sound device: samples pushed into a QAudioSink as it has room.
class DeviceOutput final : public PcmOutput {
public:
    ~DeviceOutput() override
    {
        if (m_sink)
            m_sink->stop();
    }

    bool open(int rate, int channels) override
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
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_device = m_sink->start();
        return m_device != nullptr;
    }

    qint64 write(const char *data, qint64 size) override
    {
        if (!m_device)
            return 0;
        const qint64 room = m_sink->bytesFree() / 2 * 2;
        const qint64 taken = m_device->write(data, std::min(size, room));
        return std::max<qint64>(taken, 0);
    }

    bool drained() const override
    {
        // Idle: the sink ran out of samples, so the last ones have been played.
        return !m_sink || m_sink->state() != QAudio::ActiveState;
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr;  // owned by the sink
};

bool deviceExists()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

PcmOutput *newOutput()
{
    return new DeviceOutput;
}

const SoundModule Entries{deviceExists, newOutput};

} // namespace
} // namespace tulvane

extern "C" {

Q_DECL_EXPORT int tulvane_sound_version()
{
    return tulvane::SoundModuleVersion;
}

Q_DECL_EXPORT const void *tulvane_sound_entries()
{
    return &tulvane::Entries;
}

} // extern "C"
