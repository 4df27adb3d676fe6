#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tulvane {

// A syllable as the search compares it: its letters in lower case with ü
// written "v" (after j, q, x and y, where pinyin writes ü as "u", the "u"),
// and its tone.
struct PinyinKey {
    QString letters;  // "shan", "lv", "ju"
    int tone = -1;    // 1 to 4; 0 for the neutral tone; -1: any tone (a query without one)

    friend bool operator==(const PinyinKey &, const PinyinKey &) = default;
};

// One character that a query finds.
struct PinyinCandidate {
    char32_t character = 0;
    QString reading;  // the reading that matched, with its tone mark ("shān")
    int lesson = 0;   // the lesson that first teaches it (1..57); 0 outside the lessons
};

// Finds characters by their pinyin among every character the program can
// write: "shan", "shan1", "shān", "lv", "lü", "lu:" or "nv3" for ü, an initial
// alone ("sh") or any prefix of a syllable. Upper case and spaces around the
// query are ignored.
//
// A character matches when one of its readings starts with the query's
// letters (and has its tone, when the query gives one). Readings: the one a
// lesson teaches, the stroke data's default, then every other reading
// (data/readings.tsv, which also orders the characters by frequency).
// Candidates whose reading is exactly the query's syllable come first, then
// those that only start with it; within each, lesson characters in lesson
// order, then the others, the most frequent first.
class PinyinSearch {
public:
    // The query read as pinyin, or nullopt when it is not pinyin (Chinese
    // characters, other letters or signs, a tone with no letters, a digit
    // not at the end).
    static std::optional<PinyinKey> parseQuery(const QString &text);

    // The key of a reading written with its tone mark ("lǜ" → "lv", 4;
    // "le" → "le", 0).
    static PinyinKey readingKey(const QString &marked);

    // The characters the query finds, best first; at most `limit` of them
    // when limit >= 0. Empty when the query is not pinyin or nothing matches.
    static QList<PinyinCandidate> find(const QString &query, int limit = -1);
};

} // namespace tulvane
