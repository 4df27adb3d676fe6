#include "Commands.h"

#include "ExportFiles.h"
#include "SpokenText.h"
#include "VoiceRun.h"

#include <QTextStream>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

int saySpeechCommand(const CommandContext &context)
{
    const auto failed = [&context](const QString &error) {
        context.err << "tulvane: " << error << '\n';
        return 2;
    };
    const Utterance utterance = textUtterance(context.value);
    if (utterance.text.isEmpty())
        return failed(u"nothing to say"_s);
    if (utterance.syllables.isEmpty())
        return failed(u"no spoken reading for %1"_s.arg(utterance.text));

    QString error;
    const QByteArray wav = speakToWav({utterance}, VoiceCommand(), error);
    if (wav.isEmpty())
        return failed(error);
    if (!writeWholeFile(context.output, wav, error))
        return failed(error);
    return 0;
}

} // namespace tulvane::cli
