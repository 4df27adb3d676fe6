#include "PinyinSearch.h"

#include "LessonCatalogue.h"
#include "LessonWords.h"
#include "StrokeLibrary.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TablePath = u":/lookup/readings.tsv"_s;

struct Reading {
    QString marked;
    PinyinKey key;
};

struct Entry {
    char32_t character = 0;
    std::vector<Reading> readings;  // the lesson's first, then the default, then the rest
    int lesson = 0;
    int rank = 0;  // lesson order for lesson characters, else frequency order
};

// Writes the letters and the tone of text (NFD: a letter, then its marks)
// into key. False on anything that is not a pinyin letter or mark.
bool readLetters(const QString &text, PinyinKey &key)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed[i];
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            key.letters += c;
        } else if (u == u':' || u == 0x0308) {  // "u:" and the dots of ü
            if (!key.letters.endsWith(u'u'))
                return false;
            key.letters.back() = u'v';
        } else if (u == 0x0304 || u == 0x0301 || u == 0x030C || u == 0x0300) {
            if (key.letters.isEmpty())
                return false;
            key.tone = u == 0x0304 ? 1 : u == 0x0301 ? 2 : u == 0x030C ? 3 : 4;
        } else {
            return false;
        }
    }
    // After j, q, x and y, pinyin writes ü as "u": "jv" and "ju" are one syllable.
    if (key.letters.size() >= 2 && key.letters[1] == u'v' && QStringView(u"jqxy").contains(key.letters[0]))
        key.letters[1] = u'u';
    return !key.letters.isEmpty();
}

std::vector<Entry> load()
{
    std::vector<Entry> entries;
    QFile file(TablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("PinyinSearch: cannot open %s", qPrintable(TablePath));
        return entries;
    }
    QHash<char32_t, int> lessonOf;
    for (int lesson = LessonCatalogue::LessonCount; lesson >= 1; --lesson) {
        for (const uint c : LessonCatalogue::chars(lesson).toUcs4())
            lessonOf.insert(char32_t(c), lesson);
    }
    QHash<char32_t, int> lessonOrder;
    for (const char32_t c : LessonCatalogue::distinctCharacters())
        lessonOrder.insert(c, int(lessonOrder.size()));

    const StrokeLibrary &library = StrokeLibrary::builtIn();
    int frequencyRank = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        const QList<uint> code = fields.value(0).toUcs4();
        if (fields.size() != 2 || code.size() != 1) {
            qWarning("PinyinSearch: malformed line in %s: %s", qPrintable(TablePath), qPrintable(line));
            continue;
        }
        Entry entry;
        entry.character = char32_t(code.first());
        QStringList marked;
        if (const LessonWord *word = LessonWords::find(entry.character))
            marked << word->pinyin;
        marked << library.defaultReading(entry.character) << fields[1].split(u' ', Qt::SkipEmptyParts);
        for (const QString &text : marked) {
            if (text.isEmpty() || std::any_of(entry.readings.begin(), entry.readings.end(),
                                              [&text](const Reading &r) { return r.marked == text; }))
                continue;
            entry.readings.push_back({text, PinyinSearch::readingKey(text)});
        }
        entry.lesson = lessonOf.value(entry.character);
        entry.rank = entry.lesson ? lessonOrder.value(entry.character) : LessonCatalogue::LessonCount * 100 + frequencyRank;
        ++frequencyRank;
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.rank < b.rank; });
    return entries;
}

const std::vector<Entry> &table()
{
    static const std::vector<Entry> loaded = load();
    return loaded;
}

} // namespace

std::optional<PinyinKey> PinyinSearch::parseQuery(const QString &text)
{
    QString query = text.trimmed().toLower();
    PinyinKey key;
    int digitTone = -1;
    if (!query.isEmpty() && query.back() >= u'0' && query.back() <= u'5') {
        digitTone = query.back().digitValue() % 5;  // 5 and 0: the neutral tone
        query.chop(1);
    }
    if (!readLetters(query, key))
        return std::nullopt;
    if (digitTone >= 0) {
        if (key.tone >= 0 && key.tone != digitTone)
            return std::nullopt;
        key.tone = digitTone;
    }
    return key;
}

PinyinKey PinyinSearch::readingKey(const QString &marked)
{
    PinyinKey key;
    if (!readLetters(marked, key))
        return {};
    if (key.tone < 0)
        key.tone = 0;
    return key;
}

QList<PinyinCandidate> PinyinSearch::find(const QString &query, int limit)
{
    QList<PinyinCandidate> exact;
    QList<PinyinCandidate> prefixed;
    const std::optional<PinyinKey> key = parseQuery(query);
    if (!key)
        return {};
    for (const Entry &entry : table()) {
        const Reading *best = nullptr;
        bool bestExact = false;
        for (const Reading &reading : entry.readings) {
            if (!reading.key.letters.startsWith(key->letters) || (key->tone >= 0 && reading.key.tone != key->tone))
                continue;
            const bool isExact = reading.key.letters.size() == key->letters.size();
            if (!best || (isExact && !bestExact)) {
                best = &reading;
                bestExact = isExact;
            }
        }
        if (best)
            (bestExact ? exact : prefixed).append({entry.character, best->marked, entry.lesson});
    }
    exact += prefixed;
    if (limit >= 0 && exact.size() > limit)
        exact.resize(limit);
    return exact;
}

} // namespace tulvane
