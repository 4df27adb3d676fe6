#pragma once

// Stand-in until the lesson data brings the spoken pinyin of every word:
// each character's own reading, without the tone changes of speech.
#include <QString>
#include <QStringList>

namespace tulvane {

QStringList spokenSyllables(const QString &word);
QString spokenReading(const QString &glyph);

} // namespace tulvane
