#include "WordTable.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

#include <algorithm>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

WordTable WordTable::load(const QString &resourcePath)
{
    static const QString header = u"character\tpinyin\twords"_s;
    WordTable table;
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("WordTable: cannot open %s", qPrintable(resourcePath));
        return table;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != header) {
        qWarning("WordTable: %s does not start with its header", qPrintable(resourcePath));
        return table;
    }
    table.rows.reserve(std::size_t(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        const QList<uint> character = fields.value(0).toUcs4();
        if (fields.size() != 3 || character.size() != 1) {
            qWarning("WordTable: line %lld of %s is malformed", static_cast<long long>(i + 1),
                     qPrintable(resourcePath));
            continue;
        }
        table.rows.push_back({char32_t(character.first()), fields[1], fields[2]});
    }
    table.sorted = table.rows;
    std::stable_sort(table.sorted.begin(), table.sorted.end(),
                     [](const LessonWord &a, const LessonWord &b) { return a.character < b.character; });
    return table;
}

const LessonWord *WordTable::find(char32_t character) const
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), character,
                                     [](const LessonWord &row, char32_t c) { return row.character < c; });
    return it != sorted.end() && it->character == character ? &*it : nullptr;
}

} // namespace tulvane
