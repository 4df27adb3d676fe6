#include "LessonToneCheck.h"

#include "SpokenText.h"
#include "ToneMeter.h"
#include "VoiceRun.h"

#include <QFile>

using namespace tulvane;

QString ToneTable::text() const
{
    QString table;
    for (int tone = 1; tone <= 4; ++tone)
        table += QStringLiteral("tone %1: %2/%3 (%4 %)\n")
                     .arg(tone)
                     .arg(right[tone])
                     .arg(count[tone])
                     .arg(count[tone] ? 100.0 * right[tone] / count[tone] : 0.0, 0, 'f', 1);
    return table;
}

ToneTable checkLessonReadings(const QString &sourceDir)
{
    ToneTable table;
    // The readings as the lesson table writes them, with tone marks.
    QFile file(sourceDir + QStringLiteral("/src/lessons/data/lesson-characters.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table.error = file.errorString();
        return table;
    }
    QList<Utterance> utterances;
    QList<int> expected;
    QStringList marked;
    file.readLine();  // heading
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        if (fields.size() < 2 || fields[0].startsWith(u'#'))
            continue;
        utterances.append(readingUtterance(fields[0]));
        if (utterances.last().syllables.isEmpty()) {
            table.error = QStringLiteral("no spoken reading for ") + fields[0];
            return table;
        }
        expected.append(tonemeter::markedTone(fields[1]));
        marked.append(fields[0] + fields[1]);
    }
    table.readings = int(utterances.size());

    // Each reading on its own, as the program says a character: one long
    // script would carry the voice's sentence intonation from one reading
    // into the next, and judge readings by where they stand in the list.
    QList<QList<int>> heard;
    for (const Utterance &utterance : std::as_const(utterances)) {
        const QByteArray wav = speakToWav({utterance}, VoiceCommand(), table.error);
        if (wav.isEmpty())
            return table;
        const QList<QList<int>> stretches = tonemeter::tonesByPause(wav);
        if (stretches.size() != 1) {
            table.error = QStringLiteral("heard %1 stretches of speech for %2").arg(stretches.size()).arg(utterance.text);
            return table;
        }
        heard.append(stretches.first());
    }
    for (qsizetype i = 0; i < heard.size(); ++i) {
        const int tone = expected[i];
        if (tone == 0)
            continue;  // the neutral tone has no contour of its own
        ++table.count[tone];
        if (heard[i] == QList<int>{tone}) {
            ++table.right[tone];
        } else {
            QStringList tones;
            for (const int t : heard[i])
                tones << QString::number(t);
            table.misheard += QStringLiteral(" %1→%2").arg(marked[i], tones.isEmpty() ? QStringLiteral("-") : tones.join(u','));
        }
    }
    return table;
}
