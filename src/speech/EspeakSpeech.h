#pragma once

#include "PcmOutput.h"
#include "SpeechService.h"
#include "VoiceScript.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QProcess;

namespace tulvane {

// The program's voice: espeak-ng run as its own process for each request,
// its WAV read from the process as it is written and pushed to the sound
// device, so the first syllable is heard before the voice has finished.
// The next request's process is started ahead and waits for its text, so
// that loading the voice is not part of the wait after a key.
//
// Tests give it a voice command of their own and an output that keeps the
// samples; the program uses espeak-ng and the default sound device.
class EspeakSpeech : public QObject, public SpeechService {
    Q_OBJECT
public:
    using OutputFactory = std::function<std::unique_ptr<PcmOutput>()>;

    // With no output factory, samples go to the default sound device, and
    // the service is available only when there is one.
    explicit EspeakSpeech(VoiceCommand command = {}, OutputFactory output = {}, QObject *parent = nullptr);
    ~EspeakSpeech() override;

    bool available() const override;
    QString unavailableReason() const override;
    void say(const QList<Utterance> &utterances, std::function<void()> done = {}) override;
    void stop() override;
    // Starts the process that will say the first thing (the standby); each
    // say() starts the next.
    void prepare() override;

private:
    std::unique_ptr<QProcess> startVoice();
    void readVoice();
    void pump();
    void finish();

    VoiceCommand m_command;
    OutputFactory m_outputFactory;
    bool m_ownDevice = false;  // samples go to the sound device
    std::unique_ptr<QProcess> m_voice;    // the one speaking
    std::unique_ptr<QProcess> m_standby;  // started, waiting for the next request
    std::unique_ptr<PcmOutput> m_output;
    QByteArray m_stream;       // bytes from the voice not yet played, header included until it is read
    bool m_headerRead = false;
    bool m_voiceEnded = false;
    std::function<void()> m_done;
    QTimer m_pumpTimer;
};

} // namespace tulvane
