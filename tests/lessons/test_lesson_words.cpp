#include "LessonCatalogue.h"
#include "LessonWords.h"
#include "ScriptCatalogue.h"

#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The vowels that carry a tone mark, each with its four marked forms.
struct MarkedVowel {
    QChar plain;
    QString marked;  // tones 1 to 4
};
const MarkedVowel MarkedVowels[] = {
    {u'a', u"āáǎà"_s}, {u'e', u"ēéěè"_s}, {u'i', u"īíǐì"_s},
    {u'o', u"ōóǒò"_s}, {u'u', u"ūúǔù"_s}, {u'ü', u"ǖǘǚǜ"_s},
};

// A syllable split into its letters without the mark, the tone (0 for the
// neutral tone) and the index of the marked letter (-1 when unmarked).
struct Syllable {
    QString letters;
    int tone = 0;
    qsizetype markAt = -1;
    int marks = 0;
};

Syllable split(const QString &pinyin)
{
    Syllable s;
    for (QChar c : pinyin) {
        bool found = false;
        for (const MarkedVowel &v : MarkedVowels) {
            const qsizetype tone = v.marked.indexOf(c);
            if (tone >= 0) {
                s.markAt = s.letters.size();
                s.tone = int(tone) + 1;
                ++s.marks;
                s.letters += v.plain;
                found = true;
            }
        }
        if (!found)
            s.letters += c;
    }
    return s;
}

// Where the standard rule puts the mark: on a or e, on the o of ou, otherwise
// on the last vowel.
qsizetype markPlace(const QString &letters)
{
    for (QChar first : {u'a', u'e'})
        if (letters.contains(first))
            return letters.indexOf(first);
    if (letters.contains(u"ou"_s))
        return letters.indexOf(u"ou"_s);
    for (qsizetype i = letters.size() - 1; i >= 0; --i)
        if (u"aeiouü"_s.contains(letters[i]))
            return i;
    return -1;
}

// One Mandarin syllable: an initial and a final as pinyin spells them. ü is
// written only after n and l; after j, q, x and y it is spelt u. A final
// that starts with i, u or ü needs an initial (y and w stand for it).
// Returns what is wrong, or an empty string.
QString fault(const QString &pinyin)
{
    static const QRegularExpression withInitial(
        u"^(zh|ch|sh|[bpmfdtnlgkhjqxrzcsyw])"
        "(a|o|e|ai|ei|ao|ou|an|en|ang|eng|ong|i|ia|ie|iao|iu|ian|in|iang|ing|iong"
        "|u|ua|uo|uai|ui|uan|un|uang|ue|ü|üe)$"_s);
    static const QRegularExpression bare(u"^(a|o|e|ai|ei|ao|ou|an|en|ang|eng|er)$"_s);
    const Syllable s = split(pinyin);
    if (s.marks > 1)
        return u"more than one tone mark"_s;
    const QRegularExpressionMatch m = withInitial.match(s.letters);
    if (!m.hasMatch() && !bare.match(s.letters).hasMatch())
        return u"not a syllable"_s;
    if (s.letters.contains(u'ü') && m.captured(1) != u"n"_s && m.captured(1) != u"l"_s)
        return u"ü after an initial that spells it u"_s;
    if (s.marks == 1 && s.markAt != markPlace(s.letters))
        return u"tone mark on the wrong vowel"_s;
    return QString();
}

// The distinct lesson characters in the order the catalogue first names them.
QList<char32_t> lessonCharacters()
{
    QList<char32_t> out;
    std::set<char32_t> seen;
    for (const QString &entry : LessonCatalogue::lessonChars())
        for (uint c : entry.toUcs4())
            if (seen.insert(c).second)
                out.append(c);
    return out;
}

QString text(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

class TestLessonWords : public QObject {
    Q_OBJECT

private slots:
    // One row per distinct lesson character, in catalogue order, and nothing
    // else; find() answers for each of them and for nothing else.
    void rowsFollowTheCatalogue()
    {
        const QList<char32_t> expected = lessonCharacters();
        QCOMPARE(expected.size(), 440);
        const auto rows = LessonWords::all();
        QCOMPARE(qsizetype(rows.size()), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(text(rows[std::size_t(i)].character), text(expected[i]));
            const LessonWord *found = LessonWords::find(expected[i]);
            QVERIFY2(found, qPrintable(text(expected[i])));
            QCOMPARE(found->pinyin, rows[std::size_t(i)].pinyin);
            QCOMPARE(found->words, rows[std::size_t(i)].words);
        }
        QCOMPARE(LessonWords::find(U'丁'), nullptr);  // a common character no lesson teaches
        QCOMPARE(LessonWords::find(U'A'), nullptr);
        QCOMPARE(LessonWords::find(0), nullptr);
        QCOMPARE(LessonWords::find(0x10FFFF), nullptr);
    }

    // The checker below must tell good spellings from the faults it exists
    // to catch.
    void syllableChecker_data()
    {
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<bool>("good");
        QTest::newRow("first tone") << u"shān"_s << true;
        QTest::newRow("neutral") << u"le"_s << true;
        QTest::newRow("u-umlaut after n") << u"nǚ"_s << true;
        QTest::newRow("u-umlaut after l, with e") << u"lüè"_s << true;
        QTest::newRow("iu marks the u") << u"liù"_s << true;
        QTest::newRow("ui marks the i") << u"shuǐ"_s << true;
        QTest::newRow("ou marks the o") << u"dōu"_s << true;
        QTest::newRow("er alone") << u"èr"_s << true;
        QTest::newRow("v for u-umlaut") << u"nv"_s << false;
        QTest::newRow("u-umlaut after q") << u"qǘ"_s << false;
        QTest::newRow("mark on i of iu") << u"lìu"_s << false;
        QTest::newRow("mark on o of ao") << u"haǒ"_s << false;
        QTest::newRow("two marks") << u"hǎǒ"_s << false;
        QTest::newRow("two syllables") << u"shānshuǐ"_s << false;
        QTest::newRow("final without initial") << u"ian"_s << false;
        QTest::newRow("grave accent character") << u"da`"_s << false;
        QTest::newRow("upper case") << u"Shān"_s << false;
    }
    void syllableChecker()
    {
        QFETCH(QString, pinyin);
        QFETCH(bool, good);
        QCOMPARE(fault(pinyin).isEmpty(), good);
    }

    void pinyinIsOneWellFormedSyllable()
    {
        for (const LessonWord &row : LessonWords::all()) {
            const QString why = fault(row.pinyin);
            QVERIFY2(why.isEmpty(), qPrintable(text(row.character) + u' ' + row.pinyin + u": "_s + why));
        }
    }

    // Two words of two or three characters joined by a full-width comma,
    // each containing the character; the word-group panel fits five glyphs.
    void wordGroupIsTwoWordsWithTheCharacter()
    {
        static const QRegularExpression word(u"^[\\x{4E00}-\\x{9FFF}]{2,3}$"_s);
        for (const LessonWord &row : LessonWords::all()) {
            const QString where = text(row.character) + u' ' + row.words;
            const QStringList words = row.words.split(u'，');
            QVERIFY2(words.size() == 2, qPrintable(where));
            for (const QString &w : words) {
                QVERIFY2(word.match(w).hasMatch(), qPrintable(where));
                QVERIFY2(w.contains(text(row.character)), qPrintable(where));
            }
            QVERIFY2(words[0] != words[1], qPrintable(where));
        }
    }

    // The built-in scripts of lessons 1 to 5 carry their own reading and
    // words; the table must say the same (their word groups without the
    // trailing space some of them print).
    void builtInRecordsAgree()
    {
        const std::map<QString, int> toneOf = {
            {u"-"_s, 1}, {u"ˉ"_s, 1}, {u"′"_s, 2}, {u"ˇ"_s, 3}, {u"`"_s, 4},
        };
        QCOMPARE(ScriptCatalogue::all().size(), std::size_t(23));
        for (const CharacterScript &script : ScriptCatalogue::all()) {
            const LessonWord *row = LessonWords::find(char32_t(script.Glyph.toUcs4().first()));
            QVERIFY2(row, qPrintable(script.Glyph));
            const Syllable s = split(row->pinyin);
            QCOMPARE(s.letters, script.Pinyin);
            QVERIFY2(toneOf.count(script.ToneMark), qPrintable(script.ToneMark));
            QCOMPARE(s.tone, toneOf.at(script.ToneMark));
            QString words = script.WordGroup;
            if (words.endsWith(u' '))
                words.chop(1);
            QCOMPARE(row->words, words);
        }
    }
};

QTEST_GUILESS_MAIN(TestLessonWords)
#include "test_lesson_words.moc"
