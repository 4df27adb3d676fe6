#include "VoiceRun.h"

#include "WavBytes.h"

#include <QProcess>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

QByteArray speakToWav(const QList<Utterance> &utterances, const VoiceCommand &command, QString &error)
{
    QProcess voice;
    voice.start(command.program, command.arguments());
    if (!voice.waitForStarted()) {
        error = u"cannot run %1: %2"_s.arg(command.program, voice.errorString());
        return {};
    }
    voice.write(voiceScript(utterances).toUtf8());
    voice.closeWriteChannel();
    if (!voice.waitForFinished(60000)) {
        voice.kill();
        voice.waitForFinished();
        error = u"%1 did not finish"_s.arg(command.program);
        return {};
    }
    if (voice.exitStatus() != QProcess::NormalExit || voice.exitCode() != 0) {
        error = u"%1 failed: %2"_s.arg(command.program, QString::fromLocal8Bit(voice.readAllStandardError()).trimmed());
        return {};
    }
    QByteArray wav = completedWav(voice.readAllStandardOutput());
    const std::optional<WavLayout> layout = wavLayout(wav);
    if (!layout || layout->dataStart == wav.size()) {
        error = u"%1 said nothing"_s.arg(command.program);
        return {};
    }
    return wav;
}

} // namespace tulvane
