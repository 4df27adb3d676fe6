// The pinyin search: how a query is read, and what it finds, judged against
// the data files read here by code of the test's own.

#include "LessonCatalogue.h"
#include "PinyinSearch.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

#include <optional>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(std::optional<tulvane::PinyinKey>)

namespace {

QStringList dataLines(const QString &relative)
{
    QFile file(QStringLiteral(TULVANE_SOURCE_DIR) + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A reading's letters, ü as "v" (but "u" after j, q, x, y), and its tone, by
// a plain table of the marked vowels.
std::pair<QString, int> split(const QString &reading)
{
    static const QHash<QChar, std::pair<QChar, int>> marked = {
        {u'ā', {u'a', 1}}, {u'á', {u'a', 2}}, {u'ǎ', {u'a', 3}}, {u'à', {u'a', 4}},
        {u'ē', {u'e', 1}}, {u'é', {u'e', 2}}, {u'ě', {u'e', 3}}, {u'è', {u'e', 4}},
        {u'ī', {u'i', 1}}, {u'í', {u'i', 2}}, {u'ǐ', {u'i', 3}}, {u'ì', {u'i', 4}},
        {u'ō', {u'o', 1}}, {u'ó', {u'o', 2}}, {u'ǒ', {u'o', 3}}, {u'ò', {u'o', 4}},
        {u'ū', {u'u', 1}}, {u'ú', {u'u', 2}}, {u'ǔ', {u'u', 3}}, {u'ù', {u'u', 4}},
        {u'ǖ', {u'v', 1}}, {u'ǘ', {u'v', 2}}, {u'ǚ', {u'v', 3}}, {u'ǜ', {u'v', 4}},
        {u'ü', {u'v', 0}}, {u'ń', {u'n', 2}}, {u'ň', {u'n', 3}}, {u'ǹ', {u'n', 4}}, {u'ḿ', {u'm', 2}},
    };
    QString letters;
    int tone = 0;
    for (const QChar c : reading) {
        const auto found = marked.constFind(c);
        letters += found == marked.constEnd() ? c : found->first;
        if (found != marked.constEnd() && found->second)
            tone = found->second;
    }
    if (letters.size() > 1 && letters[1] == u'v' && u"jqxy"_s.contains(letters[0]))
        letters[1] = u'u';
    return {letters, tone};
}

// The expected answer: every character with a reading that starts with the
// letters (and has the tone, when one is given), exact syllables first, then
// lesson characters in the order the lesson table names them, then the
// others in the order of the frequency table.
QList<char32_t> expected(const QString &letters, int tone)
{
    QHash<char32_t, QStringList> readings;
    QList<char32_t> order;
    const QStringList lessonRows = dataLines(u"src/lessons/data/lesson-characters.tsv"_s).mid(1);
    for (const QString &row : lessonRows) {
        const QStringList fields = row.split(u'\t');
        const char32_t c = fields[0].toUcs4().first();
        readings[c] << fields[1];
        order << c;
    }
    const qsizetype lessonCount = order.size();
    for (const QString &row : dataLines(u"src/lookup/data/readings.tsv"_s)) {
        if (row.startsWith(u'#'))
            continue;
        const QStringList fields = row.split(u'\t');
        const char32_t c = fields[0].toUcs4().first();
        readings[c] << fields[1].split(u' ');
        if (!order.mid(0, lessonCount).contains(c))
            order << c;
    }
    QList<char32_t> exact, prefixed;
    for (const char32_t c : order) {
        bool anyExact = false, anyPrefix = false;
        for (const QString &reading : readings[c]) {
            const auto [l, t] = split(reading);
            if (l.startsWith(letters) && (tone < 0 || t == tone)) {
                anyPrefix = true;
                anyExact = anyExact || l == letters;
            }
        }
        if (anyExact)
            exact << c;
        else if (anyPrefix)
            prefixed << c;
    }
    return exact + prefixed;
}

} // namespace

class TestPinyinSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheQuery_data();
    void readsTheQuery();
    void findsWhatTheDataHolds_data();
    void findsWhatTheDataHolds();
    void firstCandidates_data();
    void firstCandidates();
    void showsTheMatchingReadingAndLesson();
    void limit();
};

void TestPinyinSearch::readsTheQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<std::optional<PinyinKey>>("key");
    using Key = std::optional<PinyinKey>;
    QTest::newRow("letters") << u"shan"_s << Key(PinyinKey{u"shan"_s, -1});
    QTest::newRow("tone number, upper case, spaces") << u" Shan1 "_s << Key(PinyinKey{u"shan"_s, 1});
    QTest::newRow("tone mark") << u"shān"_s << Key(PinyinKey{u"shan"_s, 1});
    QTest::newRow("tone mark, decomposed") << u"sha\u0301n"_s << Key(PinyinKey{u"shan"_s, 2});
    QTest::newRow("v for ü") << u"lv"_s << Key(PinyinKey{u"lv"_s, -1});
    QTest::newRow("ü") << u"lü"_s << Key(PinyinKey{u"lv"_s, -1});
    QTest::newRow("u: for ü") << u"lu:4"_s << Key(PinyinKey{u"lv"_s, 4});
    QTest::newRow("Ü with its tone") << u"LǙ"_s << Key(PinyinKey{u"lv"_s, 3});
    QTest::newRow("jv is ju") << u"jv"_s << Key(PinyinKey{u"ju"_s, -1});
    QTest::newRow("xü is xu") << u"xü2"_s << Key(PinyinKey{u"xu"_s, 2});
    QTest::newRow("neutral tone 5") << u"le5"_s << Key(PinyinKey{u"le"_s, 0});
    QTest::newRow("neutral tone 0") << u"le0"_s << Key(PinyinKey{u"le"_s, 0});
    QTest::newRow("mark and same number") << u"nǚ3"_s << Key(PinyinKey{u"nv"_s, 3});
    QTest::newRow("initial alone") << u"zh"_s << Key(PinyinKey{u"zh"_s, -1});
    QTest::newRow("mark and other number") << u"nǚ4"_s << Key();
    QTest::newRow("empty") << QString() << Key();
    QTest::newRow("spaces") << u"  "_s << Key();
    QTest::newRow("a tone alone") << u"1"_s << Key();
    QTest::newRow("two digits") << u"shan12"_s << Key();
    QTest::newRow("digit inside") << u"sh1an"_s << Key();
    QTest::newRow("tone 6") << u"shan6"_s << Key();
    QTest::newRow("Chinese") << u"山"_s << Key();
    QTest::newRow("space inside") << u"shan shui"_s << Key();
    QTest::newRow("dots on a") << u"lä"_s << Key();
    QTest::newRow("colon first") << u":"_s << Key();
}

void TestPinyinSearch::readsTheQuery()
{
    QFETCH(QString, query);
    QFETCH(std::optional<PinyinKey>, key);
    const std::optional<PinyinKey> read = PinyinSearch::parseQuery(query);
    QCOMPARE(read.has_value(), key.has_value());
    if (key) {
        QCOMPARE(read->letters, key->letters);
        QCOMPARE(read->tone, key->tone);
    }
}

void TestPinyinSearch::findsWhatTheDataHolds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("tone");
    QTest::newRow("shan") << u"shan"_s << u"shan"_s << -1;
    QTest::newRow("sh: every sh-") << u"sh"_s << u"sh"_s << -1;
    QTest::newRow("a: the first letter") << u"a"_s << u"a"_s << -1;
    QTest::newRow("zuo: the last syllable") << u"zuo"_s << u"zuo"_s << -1;
    QTest::newRow("lv") << u"lv"_s << u"lv"_s << -1;
    QTest::newRow("nü3") << u"nü3"_s << u"nv"_s << 3;
    QTest::newRow("ju and its ü") << u"jv"_s << u"ju"_s << -1;
    QTest::newRow("xíng") << u"xíng"_s << u"xing"_s << 2;
    QTest::newRow("hang finds 行 too") << u"hang2"_s << u"hang"_s << 2;
    QTest::newRow("neutral le") << u"le5"_s << u"le"_s << 0;
    QTest::newRow("zhuang") << u"zhuang"_s << u"zhuang"_s << -1;
    QTest::newRow("no such syllable") << u"zhuangg"_s << u"zhuangg"_s << -1;
}

void TestPinyinSearch::findsWhatTheDataHolds()
{
    QFETCH(QString, query);
    QFETCH(QString, letters);
    QFETCH(int, tone);
    QList<char32_t> found;
    for (const PinyinCandidate &candidate : PinyinSearch::find(query))
        found << candidate.character;
    QCOMPARE(found, expected(letters, tone));
}

void TestPinyinSearch::firstCandidates_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");
    QTest::newRow("shan") << u"shan"_s << u"山"_s;
    QTest::newRow("lv") << u"lv"_s << u"绿"_s;
    QTest::newRow("lü") << u"lü"_s << u"绿"_s;
    QTest::newRow("yi: the first lesson's first") << u"yi"_s << u"一"_s;
    QTest::newRow("shui") << u"shui3"_s << u"水"_s;
}

void TestPinyinSearch::firstCandidates()
{
    QFETCH(QString, query);
    QFETCH(QString, first);
    const QList<PinyinCandidate> found = PinyinSearch::find(query);
    QVERIFY(!found.isEmpty());
    QCOMPARE(QString::fromUcs4(&found.first().character, 1), first);
}

void TestPinyinSearch::showsTheMatchingReadingAndLesson()
{
    // 行 is taught as xíng; found by háng it shows háng.
    const QList<PinyinCandidate> hang = PinyinSearch::find(u"hang2"_s);
    const auto xing = std::find_if(hang.begin(), hang.end(), [](const PinyinCandidate &c) { return c.character == U'行'; });
    QVERIFY(xing != hang.end());
    QCOMPARE(xing->reading, u"háng"_s);
    QVERIFY(xing->lesson > 0);
    // 一 shows the reading its first lesson teaches, from the lesson table.
    QString taughtYi;
    for (const QString &row : dataLines(u"src/lessons/data/lesson-characters.tsv"_s)) {
        if (row.startsWith(u"一\t"_s))
            taughtYi = row.split(u'\t').value(1);
    }
    const PinyinCandidate yi = PinyinSearch::find(u"yi"_s).first();
    QCOMPARE(QString::fromUcs4(&yi.character, 1), u"一"_s);
    QCOMPARE(yi.reading, taughtYi);
    QCOMPARE(yi.lesson, 1);
    // Every candidate names the first lesson that teaches it, and only a
    // lesson character has one.
    QSet<char32_t> taught;
    for (const QString &row : dataLines(u"src/lessons/data/lesson-characters.tsv"_s).mid(1))
        taught << char32_t(row.toUcs4().first());
    for (const PinyinCandidate &c : PinyinSearch::find(u"s"_s)) {
        const QString glyph = QString::fromUcs4(&c.character, 1);
        QCOMPARE(c.lesson > 0, taught.contains(c.character));
        if (c.lesson > 0) {
            QVERIFY2(LessonCatalogue::chars(c.lesson).contains(glyph), qPrintable(glyph));
            for (int earlier = 1; earlier < c.lesson; ++earlier)
                QVERIFY2(!LessonCatalogue::chars(earlier).contains(glyph), qPrintable(glyph));
        }
    }
}

void TestPinyinSearch::limit()
{
    const QList<PinyinCandidate> all = PinyinSearch::find(u"sh"_s);
    QVERIFY(all.size() > 10);
    const QList<PinyinCandidate> ten = PinyinSearch::find(u"sh"_s, 10);
    QCOMPARE(ten.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(ten[i].character, all[i].character);
    QVERIFY(PinyinSearch::find(u"sh"_s, 0).isEmpty());
}

QTEST_GUILESS_MAIN(TestPinyinSearch)
#include "test_pinyin_search.moc"
