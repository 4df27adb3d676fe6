#pragma once

#include <QString>

#include <memory>

namespace tulvane {

// Where spoken samples go: 16-bit PCM, pushed as it arrives. The program's
// is the sound device (QtPcmOutput); a test's keeps the samples.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Prepares for samples at this rate; false when there is no device.
    virtual bool open(int rate, int channels) = 0;
    // Takes as many of the bytes as it can now (whole samples); returns how many.
    virtual qint64 write(const char *data, qint64 size) = 0;
    // True once everything written has been heard.
    virtual bool drained() const = 0;
};

// The default sound device through Qt Multimedia, in the sound module
// (SoundModule.h), which the first one loads.
class QtPcmOutput : public PcmOutput {
public:
    QtPcmOutput();
    ~QtPcmOutput() override;
    bool open(int rate, int channels) override;
    qint64 write(const char *data, qint64 size) override;
    bool drained() const override;

    // Whether there is a device to play on at all.
    static bool deviceExists();

private:
    std::unique_ptr<PcmOutput> m_device;  // null without the module
};

} // namespace tulvane
