#include "EspeakSpeech.h"

#include "WavBytes.h"

#include <QProcess>
#include <QStandardPaths>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

EspeakSpeech::EspeakSpeech(VoiceCommand command, OutputFactory output, QObject *parent)
    : QObject(parent), m_command(std::move(command)), m_outputFactory(std::move(output))
{
    if (!m_outputFactory) {
        m_ownDevice = true;
        m_outputFactory = [] { return std::make_unique<QtPcmOutput>(); };
    }
    // Feeds the device in small steps while it plays; the voice itself
    // writes far faster than it is heard.
    m_pumpTimer.setInterval(10);
    connect(&m_pumpTimer, &QTimer::timeout, this, &EspeakSpeech::pump);
}

EspeakSpeech::~EspeakSpeech()
{
    m_done = {};
    stop();
    if (m_standby) {
        m_standby->kill();
        m_standby->waitForFinished(1000);
    }
}

std::unique_ptr<QProcess> EspeakSpeech::startVoice()
{
    auto voice = std::make_unique<QProcess>();
    voice->start(m_command.program, m_command.arguments());
    return voice;
}

void EspeakSpeech::prepare()
{
    if (!m_standby && available())
        m_standby = startVoice();
}

bool EspeakSpeech::available() const
{
    return unavailableReason().isEmpty();
}

QString EspeakSpeech::unavailableReason() const
{
    if (QStandardPaths::findExecutable(m_command.program).isEmpty())
        return u"找不到朗读程序 espeak-ng，不能读出声音。"_s;
    if (m_ownDevice && !QtPcmOutput::deviceExists())
        return u"找不到放声音的设备，不能读出声音。"_s;
    return {};
}

void EspeakSpeech::say(const QList<Utterance> &utterances, std::function<void()> done)
{
    stop();
    m_done = std::move(done);
    m_stream.clear();
    m_headerRead = false;
    m_voiceEnded = false;
    m_output = m_outputFactory();

    m_voice = m_standby && m_standby->state() != QProcess::NotRunning ? std::move(m_standby) : startVoice();
    QProcess *voice = m_voice.get();
    connect(voice, &QProcess::readyReadStandardOutput, this, &EspeakSpeech::readVoice);
    connect(voice, &QProcess::finished, this, [this] {
        readVoice();
        m_voiceEnded = true;
        pump();
    });
    if (!voice->waitForStarted(5000)) {
        finish();
        return;
    }
    voice->write(voiceScript(utterances).toUtf8());
    voice->closeWriteChannel();
    m_standby = startVoice();
}

void EspeakSpeech::stop()
{
    if (m_voice || m_output)
        finish();
}

void EspeakSpeech::readVoice()
{
    if (!m_voice)
        return;
    m_stream += m_voice->readAllStandardOutput();
    if (!m_headerRead) {
        const std::optional<WavLayout> layout = wavLayout(m_stream);
        if (!layout)
            return;
        m_headerRead = true;
        m_stream.remove(0, layout->dataStart);
        if (!m_output->open(layout->rate, layout->channels)) {
            finish();
            return;
        }
        m_pumpTimer.start();
    }
    pump();
}

void EspeakSpeech::pump()
{
    if (!m_output)
        return;
    if (m_headerRead && !m_stream.isEmpty()) {
        const qint64 taken = m_output->write(m_stream.constData(), m_stream.size() / 2 * 2);
        m_stream.remove(0, qsizetype(taken));
    }
    const bool nothingLeft = !m_headerRead || m_stream.size() < 2;
    if (m_voiceEnded && nothingLeft && m_output->drained())
        finish();
}

void EspeakSpeech::finish()
{
    m_pumpTimer.stop();
    if (m_voice) {
        m_voice->disconnect(this);
        if (m_voice->state() != QProcess::NotRunning) {
            m_voice->kill();
            m_voice->waitForFinished(1000);
        }
        // Deleting a process from its own signal is not safe; let it go later.
        m_voice.release()->deleteLater();
    }
    m_output.reset();
    m_stream.clear();
    if (auto done = std::exchange(m_done, {}))
        done();
}

} // namespace tulvane
