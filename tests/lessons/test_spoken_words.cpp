#include "LessonWords.h"
#include "SpokenWords.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The letters of a tone-marked syllable, as the voice spells them: marks
// dropped, ü as v. Written apart from numberedSyllable() to judge it.
QString plainLetters(const QString &marked)
{
    static const QString withMarks = u"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü"_s;
    static const QString without = u"aaaaeeeeiiiioooouuuuvvvvv"_s;
    QString out;
    for (QChar c : marked) {
        const qsizetype at = withMarks.indexOf(c);
        out += at >= 0 ? without[at] : c;
    }
    return out;
}

QString joined(const QStringList &syllables)
{
    return syllables.join(u' ');
}

} // namespace

class TestSpokenWords : public QObject {
    Q_OBJECT

private slots:
    // Words as a first-grade teacher says them.
    void wordsAsTheyAreSaid_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("yi before a fourth tone") << u"一个"_s << u"yi2 ge4"_s;
        QTest::newRow("yi before a second tone") << u"一人"_s << u"yi4 ren2"_s;
        QTest::newRow("yi before a third tone") << u"一起"_s << u"yi4 qi3"_s;
        QTest::newRow("yi counted, at the end") << u"第一"_s << u"di4 yi1"_s;
        QTest::newRow("bu before a fourth tone") << u"不对"_s << u"bu2 dui4"_s;
        QTest::newRow("bu before a third tone") << u"不好"_s << u"bu4 hao3"_s;
        QTest::newRow("neutral, doubled") << u"妈妈"_s << u"ma1 ma5"_s;
        QTest::newRow("neutral ba") << u"尾巴"_s << u"wei3 ba5"_s;
        QTest::newRow("neutral, set by hand") << u"朋友"_s << u"peng2 you5"_s;
        QTest::newRow("third before third") << u"雨伞"_s << u"yu2 san3"_s;
        QTest::newRow("third before neutral keeps") << u"姐姐"_s << u"jie3 jie5"_s;
        QTest::newRow("u-umlaut as v") << u"女儿"_s << u"nv3 er2"_s;
        QTest::newRow("u-umlaut with a tone change") << u"绿叶"_s << u"lv4 ye4"_s;
        QTest::newRow("three syllables") << u"小朋友"_s << u"xiao3 peng2 you5"_s;
        QTest::newRow("a query word") << u"安全"_s << u"an1 quan2"_s;
        QTest::newRow("one character, its reading") << u"山"_s << u"shan1"_s;
        QTest::newRow("no table word: character by character") << u"山石"_s << u"shan1 shi2"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a Latin letter") << u"a"_s << QString();
        QTest::newRow("a character without a reading") << u"山😀"_s << QString();
    }
    void wordsAsTheyAreSaid()
    {
        QFETCH(QString, word);
        QFETCH(QString, spoken);
        QCOMPARE(joined(spokenSyllables(word)), spoken);
    }

    void readingsOfCharacters_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("reading");
        QTest::newRow("yi on its own is the first tone") << u"一"_s << u"yi1"_s;
        QTest::newRow("bu on its own") << u"不"_s << u"bu4"_s;
        QTest::newRow("neutral") << u"了"_s << u"le5"_s;
        QTest::newRow("u-umlaut") << u"女"_s << u"nv3"_s;
        QTest::newRow("first lesson character") << u"三"_s << u"san1"_s;
        QTest::newRow("last lesson character") << u"赶"_s << u"gan3"_s;
        QTest::newRow("outside the lessons") << u"丁"_s << u"ding1"_s;
        QTest::newRow("outside, most common reading") << u"相"_s << u"xiang1"_s;
        QTest::newRow("two characters") << u"山水"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("not in the tables") << u"A"_s << QString();
    }
    void readingsOfCharacters()
    {
        QFETCH(QString, glyph);
        QFETCH(QString, reading);
        QCOMPARE(spokenReading(glyph), reading);
    }

    // Every word of every word group, the lessons' and the query's, is
    // spoken one syllable per character, each syllable a form the voice
    // takes; the group's own character is said with the letters of its
    // reading (the tone may change in the word).
    void everyWordGroupIsSpoken()
    {
        static const QRegularExpression form(u"^[a-z]+[1-5]$"_s);
        int words = 0;
        auto check = [&](std::span<const LessonWord> rows) {
            for (const LessonWord &row : rows) {
                const QString character = QString::fromUcs4(&row.character, 1);
                for (const QString &word : row.words.split(u'，', Qt::SkipEmptyParts)) {
                    const QString where = character + u' ' + word;
                    const QStringList spoken = spokenSyllables(word);
                    const QList<uint> chars = word.toUcs4();
                    QVERIFY2(spoken.size() == chars.size(), qPrintable(where + u' ' + joined(spoken)));
                    for (const QString &s : spoken)
                        QVERIFY2(form.match(s).hasMatch(), qPrintable(where + u' ' + s));
                    const qsizetype at = chars.indexOf(uint(row.character));
                    QVERIFY2(at >= 0, qPrintable(where));
                    QString letters = spoken[at];
                    letters.chop(1);
                    QVERIFY2(letters == plainLetters(row.pinyin), qPrintable(where + u' ' + joined(spoken)));
                    ++words;
                }
            }
        };
        check(LessonWords::all());
        check(CharacterWords::outsideLessons());
        QVERIFY(words >= 880);
    }

    // The query's table holds the 3,315 characters of GB2312 level 1 that no
    // lesson teaches, each once, each with one or two words that hold it.
    void queryTableHoldsTheOtherCharacters()
    {
        const auto rows = CharacterWords::outsideLessons();
        QCOMPARE(rows.size(), std::size_t(3755 - 440));
        std::set<char32_t> seen;
        for (const LessonWord &row : rows) {
            const QString character = QString::fromUcs4(&row.character, 1);
            QVERIFY2(row.character >= 0x4E00 && row.character <= 0x9FFF, qPrintable(character));
            QVERIFY2(seen.insert(row.character).second, qPrintable(character));
            QVERIFY2(!LessonWords::find(row.character), qPrintable(character));
            const LessonWord *found = CharacterWords::find(row.character);
            QVERIFY2(found && found->pinyin == row.pinyin && found->words == row.words, qPrintable(character));
            const QStringList words = row.words.split(u'，');
            QVERIFY2(words.size() == 1 || (words.size() == 2 && words[0] != words[1]),
                     qPrintable(character + row.words));
            for (const QString &word : words)
                QVERIFY2(word.size() >= 2 && word.size() <= 4 && word.contains(character),
                         qPrintable(character + row.words));
        }
        // A lesson character is answered from the lesson table.
        QCOMPARE(CharacterWords::find(U'山'), LessonWords::find(U'山'));
        QCOMPARE(CharacterWords::find(U'A'), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSpokenWords)
#include "test_spoken_words.moc"
