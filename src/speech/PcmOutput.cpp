#include "PcmOutput.h"

#include "SoundModule.h"

namespace tulvane {

QtPcmOutput::QtPcmOutput()
{
    if (const SoundModule *module = soundModule())
        m_device.reset(module->newOutput());
}

QtPcmOutput::~QtPcmOutput() = default;

bool QtPcmOutput::deviceExists()
{
    const SoundModule *module = soundModule();
    return module && module->deviceExists();
}

bool QtPcmOutput::open(int rate, int channels)
{
    return m_device && m_device->open(rate, channels);
}

qint64 QtPcmOutput::write(const char *data, qint64 size)
{
    return m_device ? m_device->write(data, size) : 0;
}

bool QtPcmOutput::drained() const
{
    return !m_device || m_device->drained();
}

} // namespace tulvane
