#include "LessonWords.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TablePath = u":/lessons/lesson-characters.tsv"_s;
const QString Header = u"character\tpinyin\twords"_s;

struct Table {
    std::vector<LessonWord> rows;    // file order
    std::vector<LessonWord> sorted;  // by character, for find()
};

// Rows that do not have three fields or whose first field is not one
// character are left out with a warning; the tests keep the file clean.
Table load()
{
    Table table;
    QFile file(TablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("LessonWords: cannot open %s", qPrintable(TablePath));
        return table;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != Header) {
        qWarning("LessonWords: %s does not start with its header", qPrintable(TablePath));
        return table;
    }
    table.rows.reserve(std::size_t(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        const QList<uint> character = fields.value(0).toUcs4();
        if (fields.size() != 3 || character.size() != 1) {
            qWarning("LessonWords: line %lld of %s is malformed", static_cast<long long>(i + 1),
                     qPrintable(TablePath));
            continue;
        }
        table.rows.push_back({char32_t(character.first()), fields[1], fields[2]});
    }
    table.sorted = table.rows;
    std::stable_sort(table.sorted.begin(), table.sorted.end(),
                     [](const LessonWord &a, const LessonWord &b) { return a.character < b.character; });
    return table;
}

const Table &table()
{
    static const Table loaded = load();
    return loaded;
}

} // namespace

const LessonWord *LessonWords::find(char32_t character)
{
    const std::vector<LessonWord> &sorted = table().sorted;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), character,
                                     [](const LessonWord &row, char32_t c) { return row.character < c; });
    return it != sorted.end() && it->character == character ? &*it : nullptr;
}

std::span<const LessonWord> LessonWords::all()
{
    return table().rows;
}

} // namespace tulvane
