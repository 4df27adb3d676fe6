#include "SpokenWords.h"

#include "LessonWords.h"

#include <QFile>
#include <QHash>
#include <QtDebug>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// word -> its syllables, read once from the embedded table.
QHash<QString, QStringList> loadSpoken()
{
    static const QString path = u":/lessons/spoken-words.tsv"_s;
    QHash<QString, QStringList> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("SpokenWords: cannot open %s", qPrintable(path));
        return table;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != u"word\tspoken"_s) {
        qWarning("SpokenWords: %s does not start with its header", qPrintable(path));
        return table;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        const QStringList syllables = fields.value(1).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 2 || syllables.size() != fields[0].toUcs4().size()) {
            qWarning("SpokenWords: line %lld of %s is malformed", static_cast<long long>(i + 1), qPrintable(path));
            continue;
        }
        table.insert(fields[0], syllables);
    }
    return table;
}

const QHash<QString, QStringList> &spokenTable()
{
    static const QHash<QString, QStringList> loaded = loadSpoken();
    return loaded;
}

QString readingOf(char32_t character)
{
    const LessonWord *row = CharacterWords::find(character);
    return row ? numberedSyllable(row->pinyin) : QString();
}

} // namespace

QString numberedSyllable(const QString &marked)
{
    int tone = 5;
    QString letters;
    for (QChar c : marked.normalized(QString::NormalizationForm_D)) {
        switch (c.unicode()) {
        case 0x0304: tone = 1; break;
        case 0x0301: tone = 2; break;
        case 0x030C: tone = 3; break;
        case 0x0300: tone = 4; break;
        case 0x0308:  // the dots of ü
            if (letters.endsWith(u'u'))
                letters.back() = u'v';
            break;
        default: letters += c.toLower();
        }
    }
    return letters.isEmpty() ? QString() : letters + QString::number(tone);
}

QStringList spokenSyllables(const QString &word)
{
    const auto found = spokenTable().constFind(word);
    if (found != spokenTable().cend())
        return *found;
    QStringList syllables;
    for (uint c : word.toUcs4()) {
        const QString reading = readingOf(char32_t(c));
        if (reading.isEmpty())
            return {};
        syllables.append(reading);
    }
    return syllables;
}

QString spokenReading(const QString &glyph)
{
    const QList<uint> character = glyph.toUcs4();
    return character.size() == 1 ? readingOf(char32_t(character.first())) : QString();
}

} // namespace tulvane
