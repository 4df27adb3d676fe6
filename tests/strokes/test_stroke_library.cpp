// Tests of the stroke library: the embedded data covers every character the
// program can write, with the stroke counts and readings the sources give,
// and the reader turns away damaged blobs without reading past them.

#include "Glyph.h"
#include "LessonCatalogue.h"
#include "StrokeLibrary.h"

#include <QStringDecoder>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

char32_t codePoint(const QString &character)
{
    return character.toUcs4().value(0);
}

QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> result;
    for (const uint c : text.toUcs4())
        result.append(c);
    return result;
}

// The 3,755 characters of GB2312 level 1: rows 16 to 55, decoded from their
// byte pairs by the system's own GB2312 codec.
QList<char32_t> gb2312Level1()
{
    QByteArray pairs;
    for (int row = 0xB0; row <= 0xD7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell)
            pairs.append(static_cast<char>(row)).append(static_cast<char>(cell));
    }
    QStringDecoder decoder("GB2312");
    const QString text = decoder.decode(pairs);
    QList<char32_t> result;
    for (const char32_t c : codePoints(text)) {
        if (c >= 0x4E00 && c <= 0x9FFF)  // the empty cells of row 55 decode to U+FFFD
            result.append(c);
    }
    return result;
}

// Writes blobs in the stroke-data layout, so that each damage below is one
// small, visible change to a good blob.
class BlobWriter {
public:
    struct Character {
        char32_t code;
        QByteArray record;
    };

    static QByteArray varint(quint32 value)
    {
        QByteArray out;
        do {
            const auto low = static_cast<char>(value & 0x7F);
            value >>= 7;
            out.append(value != 0 ? static_cast<char>(low | 0x80) : low);
        } while (value != 0);
        return out;
    }

    static QByteArray zigzag(qint32 value)
    {
        return varint((static_cast<quint32>(value) << 1) ^ static_cast<quint32>(value >> 31));
    }

    static QByteArray points(const QList<QPoint> &list)
    {
        QByteArray out;
        QPoint previous(0, 0);
        for (const QPoint &p : list) {
            out += zigzag(p.x() - previous.x()) + zigzag(p.y() - previous.y());
            previous = p;
        }
        return out;
    }

    // One stroke: commands as nibble codes, their points, then the median.
    static QByteArray stroke(const QList<quint8> &commands, const QList<QPoint> &outline,
                             const QList<QPoint> &median, int type = -1)
    {
        QByteArray out;
        if (type >= 0)
            out.append(static_cast<char>(type));
        out += varint(static_cast<quint32>(commands.size()));
        for (qsizetype i = 0; i < commands.size(); i += 2) {
            const quint8 high = i + 1 < commands.size() ? commands[i + 1] : 0;
            out.append(static_cast<char>(commands[i] | high << 4));
        }
        out += points(outline);
        out += varint(static_cast<quint32>(median.size())) + points(median);
        return out;
    }

    static QByteArray record(const QByteArray &reading, const QList<QByteArray> &strokes)
    {
        QByteArray out = varint(static_cast<quint32>(reading.size())) + reading;
        out += varint(static_cast<quint32>(strokes.size()));
        for (const QByteArray &s : strokes)
            out += s;
        return out;
    }

    static QByteArray blob(const QList<Character> &characters, quint16 flags = 0)
    {
        QByteArray index;
        QByteArray records;
        for (const Character &c : characters) {
            index += le32(c.code) + le32(static_cast<quint32>(records.size()));
            records += c.record;
        }
        const QByteArray stamp("test data");
        const quint32 indexOffset = 32;
        const auto recordsOffset = static_cast<quint32>(indexOffset + index.size());
        const auto stampOffset = static_cast<quint32>(recordsOffset + records.size());
        QByteArray header("TVSD");
        header += le16(1) + le16(flags) + le32(static_cast<quint32>(characters.size()))
            + le32(indexOffset) + le32(recordsOffset) + le32(static_cast<quint32>(records.size()))
            + le32(stampOffset) + le32(static_cast<quint32>(stamp.size()));
        return header + index + records + stamp;
    }

    static QByteArray le16(quint16 v)
    {
        QByteArray out(2, '\0');
        qToLittleEndian(v, out.data());
        return out;
    }

    static QByteArray le32(quint32 v)
    {
        QByteArray out(4, '\0');
        qToLittleEndian(v, out.data());
        return out;
    }
};

constexpr quint8 M = 0, L = 1, Q = 2, C = 3, Z = 4;

// A square stroke with a two-point median, a quadratic and a cubic stroke.
QByteArray squareStroke(int type = -1)
{
    return BlobWriter::stroke({M, L, L, L, Z}, {{100, 100}, {300, 100}, {300, 300}, {100, 300}},
                              {{120, 200}, {280, 200}}, type);
}

QByteArray curvedStroke(int type = -1)
{
    return BlobWriter::stroke({M, Q, C, Z}, {{500, 800}, {600, 900}, {700, 800}, {650, 700}, {550, 650}, {500, 700}},
                              {{510, 790}, {640, 850}, {560, 700}}, type);
}

QByteArray goodBlob(quint16 flags = 0)
{
    const int type = flags & 1 ? 7 : -1;
    return BlobWriter::blob({{U'口', BlobWriter::record("kǒu", {squareStroke(type), curvedStroke(type)})},
                             {U'山', BlobWriter::record("", {curvedStroke(type)})}},
                            flags);
}

void overwrite32(QByteArray &blob, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, blob.data() + offset);
}

} // namespace

class TestStrokeLibrary : public QObject {
    Q_OBJECT

private slots:
    void oneCharacter_data();
    void oneCharacter();
    void coversLessonsAndGb2312Level1();
    void strokeCounts_data();
    void strokeCounts();
    void defaultReadings_data();
    void defaultReadings();
    void stampNamesSourcesAndCommand();
    void readsTheLayout();
    void readsStrokeTypeBytes();
    void rejectsDamagedBlobs_data();
    void rejectsDamagedBlobs();
    void rejectsDamagedRecords_data();
    void rejectsDamagedRecords();
    void rejectsEveryTruncation();
    void survivesEverySingleByteChange();
};

void TestStrokeLibrary::coversLessonsAndGb2312Level1()
{
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    QVERIFY(library.isValid());

    QList<char32_t> wanted = gb2312Level1();
    QCOMPARE(wanted.size(), 3755);
    for (const QString &chars : LessonCatalogue::lessonChars())
        wanted += codePoints(chars);
    wanted.append(U'圆');

    for (const char32_t c : std::as_const(wanted)) {
        const QString name = QString::fromUcs4(&c, 1);
        const auto strokes = library.find(c);
        QVERIFY2(strokes.has_value(), qPrintable(name));
        QCOMPARE(strokes->character, c);
        QVERIFY2(!strokes->strokes.empty(), qPrintable(name));
        for (const Stroke &stroke : strokes->strokes) {
            QVERIFY2(stroke.median.size() >= 2, qPrintable(name));
            QVERIFY2(stroke.outline.boundingRect().width() > 0 && stroke.outline.boundingRect().height() > 0,
                     qPrintable(name));
        }
        QVERIFY2(!library.defaultReading(c).isEmpty(), qPrintable(name));
    }

    const std::vector<char32_t> all = library.characters();
    QCOMPARE(all.size(), std::size_t(3755));
    QVERIFY(std::is_sorted(all.begin(), all.end()));
    QVERIFY(!library.contains(U'A'));
    QVERIFY(!library.find(U'龘').has_value());  // outside GB2312
    QVERIFY(library.defaultReading(U'A').isEmpty());
}

void TestStrokeLibrary::strokeCounts_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("strokes");
    const QList<QPair<const char *, int>> rows = {
        {"一", 1}, {"九", 2}, {"力", 2}, {"山", 3}, {"飞", 3}, {"马", 3}, {"女", 3},
        {"长", 4}, {"火", 4}, {"水", 4}, {"方", 4}, {"鸟", 5}, {"田", 5}, {"母", 5},
        {"北", 5}, {"凹", 5}, {"凸", 5}, {"年", 6}, {"成", 6}, {"我", 7}, {"里", 7},
        {"龟", 7}, {"鱼", 8}, {"爱", 10}, {"鹅", 12}, {"熊", 14}, {"赢", 17}, {"囊", 22},
    };
    for (const auto &[character, strokes] : rows)
        QTest::newRow(character) << QString::fromUtf8(character) << strokes;
}

void TestStrokeLibrary::strokeCounts()
{
    QFETCH(QString, character);
    QFETCH(int, strokes);
    const auto found = StrokeLibrary::builtIn().find(codePoint(character));
    QVERIFY(found.has_value());
    QCOMPARE(int(found->strokes.size()), strokes);
}

void TestStrokeLibrary::defaultReadings_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("reading");
    QTest::newRow("first tone") << u"山"_s << u"shān"_s;
    QTest::newRow("second tone") << u"田"_s << u"tián"_s;
    QTest::newRow("third tone") << u"我"_s << u"wǒ"_s;
    QTest::newRow("fourth tone") << u"大"_s << u"dà"_s;
    QTest::newRow("ü with a tone") << u"女"_s << u"nǚ"_s;
    QTest::newRow("ü fourth tone") << u"绿"_s << u"lǜ"_s;
    QTest::newRow("neutral tone") << u"吧"_s << u"ba"_s;
    QTest::newRow("mark on the o of ou") << u"口"_s << u"kǒu"_s;
}

void TestStrokeLibrary::defaultReadings()
{
    QFETCH(QString, character);
    QFETCH(QString, reading);
    const QString found = StrokeLibrary::builtIn().defaultReading(codePoint(character));
    QCOMPARE(found, reading);
    QCOMPARE(found.normalized(QString::NormalizationForm_C), found);
}

void TestStrokeLibrary::stampNamesSourcesAndCommand()
{
    const QString stamp = StrokeLibrary::builtIn().stamp();
    QVERIFY2(stamp.contains(u"hanzi-writer-data 2.0.1"), qPrintable(stamp));
    QVERIFY2(stamp.contains(u"pinyin-pro 3.29.4"), qPrintable(stamp));
    QVERIFY2(stamp.contains(u"cnchar-order 3.2.6"), qPrintable(stamp));
    QVERIFY2(stamp.contains(u"python3 tools/strokedata/generate.py"), qPrintable(stamp));
}

void TestStrokeLibrary::readsTheLayout()
{
    const StrokeLibrary library(goodBlob());
    QVERIFY(library.isValid());
    QCOMPARE(library.characters(), (std::vector<char32_t>{U'口', U'山'}));
    QCOMPARE(library.defaultReading(U'口'), u"kǒu"_s);
    QCOMPARE(library.defaultReading(U'山'), QString());
    QCOMPARE(library.stamp(), u"test data"_s);
    QVERIFY(!library.contains(U'一'));

    const auto mouth = library.find(U'口');
    QVERIFY(mouth.has_value());
    QCOMPARE(mouth->strokes.size(), std::size_t(2));
    const Stroke &square = mouth->strokes[0];
    QCOMPARE(square.outline.boundingRect(), QRectF(100, 100, 200, 200));
    QVERIFY(square.outline.contains(QPointF(200, 200)));
    QCOMPARE(square.median, (std::vector<QPointF>{{120, 200}, {280, 200}}));

    // Move, quadratic (which the path keeps as a cubic), cubic, and the
    // line that closes it back to the start.
    const QPainterPath &curve = mouth->strokes[1].outline;
    QCOMPARE(curve.elementCount(), 1 + 3 + 3 + 1);
    QCOMPARE(QPointF(curve.elementAt(0)), QPointF(500, 800));
    QCOMPARE(QPointF(curve.elementAt(3)), QPointF(700, 800));
    QCOMPARE(QPointF(curve.elementAt(4)), QPointF(650, 700));
    QCOMPARE(QPointF(curve.elementAt(6)), QPointF(500, 700));
    QCOMPARE(QPointF(curve.elementAt(7)), QPointF(500, 800));
    QCOMPARE(mouth->strokes[1].median.back(), QPointF(560, 700));

    const auto mountain = library.find(U'山');
    QVERIFY(mountain.has_value());
    QCOMPARE(mountain->strokes.size(), std::size_t(1));
}

void TestStrokeLibrary::readsStrokeTypeBytes()
{
    // With flag bit 0 every stroke starts with a type byte; the strokes read
    // the same as without it.
    const StrokeLibrary plain(goodBlob(0));
    const StrokeLibrary typed(goodBlob(1));
    QVERIFY(typed.isValid());
    const auto a = plain.find(U'口');
    const auto b = typed.find(U'口');
    QVERIFY(a && b);
    QCOMPARE(b->strokes.size(), a->strokes.size());
    for (std::size_t i = 0; i < a->strokes.size(); ++i) {
        QCOMPARE(b->strokes[i].outline, a->strokes[i].outline);
        QCOMPARE(b->strokes[i].median, a->strokes[i].median);
        QCOMPARE(a->strokes[i].type, StrokeType::None);
        QCOMPARE(b->strokes[i].type, StrokeType::HZ);  // code 7
    }

    // Code 0 means no type given; a code beyond the table makes the record
    // unreadable, while its neighbours stay readable.
    const StrokeLibrary mixed(BlobWriter::blob(
        {{U'一', BlobWriter::record("", {squareStroke(0), squareStroke(LastStrokeTypeCode)})},
         {U'口', BlobWriter::record("", {squareStroke(1), squareStroke(LastStrokeTypeCode + 1)})},
         {U'山', BlobWriter::record("", {curvedStroke(3)})}},
        1));
    const auto one = mixed.find(U'一');
    QVERIFY(one.has_value());
    QCOMPARE(one->strokes[0].type, StrokeType::None);
    QCOMPARE(one->strokes[1].type, StrokeType::HZZZ);
    QVERIFY(!mixed.find(U'口').has_value());
    QCOMPARE(mixed.find(U'山')->strokes[0].type, StrokeType::P);
}

void TestStrokeLibrary::rejectsDamagedBlobs_data()
{
    QTest::addColumn<QByteArray>("blob");
    const QByteArray good = goodBlob();
    const auto changed = [&good](const std::function<void(QByteArray &)> &change) {
        QByteArray blob = good;
        change(blob);
        return blob;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << good.left(32);
    QTest::newRow("wrong magic") << changed([](QByteArray &b) { b[0] = 'X'; });
    QTest::newRow("version 0") << changed([](QByteArray &b) { b[4] = 0; });
    QTest::newRow("version 2") << changed([](QByteArray &b) { b[4] = 2; });
    QTest::newRow("unknown flag") << changed([](QByteArray &b) { b[6] = 2; });
    QTest::newRow("count past the end") << changed([](QByteArray &b) { overwrite32(b, 8, 0xFFFFFFFF); });
    QTest::newRow("index past the end") << changed([](QByteArray &b) { overwrite32(b, 12, 0xFFFFFFF0); });
    QTest::newRow("index inside the header") << changed([](QByteArray &b) { overwrite32(b, 12, 4); });
    QTest::newRow("records past the end") << changed([](QByteArray &b) { overwrite32(b, 16, 0x7FFFFFFF); });
    QTest::newRow("record block too long") << changed([](QByteArray &b) { overwrite32(b, 20, 0xFFFFFFFF); });
    QTest::newRow("stamp past the end") << changed([](QByteArray &b) { overwrite32(b, 28, 1000); });
    QTest::newRow("record offset past the block") << changed([](QByteArray &b) { overwrite32(b, 32 + 12, 0x10000); });
    QTest::newRow("record offsets descending") << changed([](QByteArray &b) {
        overwrite32(b, 32 + 4, qFromLittleEndian<quint32>(b.constData() + 32 + 12) + 1);
    });
    QTest::newRow("code points descending") << changed([](QByteArray &b) { overwrite32(b, 32, U'山' + 1); });
    QTest::newRow("code point repeated") << changed([](QByteArray &b) { overwrite32(b, 32, U'山'); });
    QTest::newRow("code point beyond Unicode") << changed([](QByteArray &b) { overwrite32(b, 32 + 8, 0x110000); });
}

void TestStrokeLibrary::rejectsDamagedBlobs()
{
    QFETCH(QByteArray, blob);
    const StrokeLibrary library(blob);
    QVERIFY(!library.isValid());
    QVERIFY(library.characters().empty());
    QVERIFY(!library.find(U'口').has_value());
    QVERIFY(library.defaultReading(U'口').isEmpty());
    QVERIFY(library.stamp().isEmpty());
}

void TestStrokeLibrary::rejectsDamagedRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    using W = BlobWriter;
    const QByteArray median = W::varint(2) + W::points({{1, 1}, {2, 2}});
    QTest::newRow("no strokes") << W::record("", {});
    QTest::newRow("more strokes than bytes") << W::varint(0) + W::varint(0x0FFFFFFF) + squareStroke();
    QTest::newRow("reading past the record") << W::varint(50) + QByteArray("kou");
    QTest::newRow("overlong varint") << W::varint(0) + QByteArray("\x81\x80\x80\x80\x80\x00", 6);
    QTest::newRow("varint above 32 bits") << W::varint(0) + QByteArray("\x81\x80\x80\x80\x10", 5);
    QTest::newRow("no commands") << W::record("", {W::varint(0) + median});
    QTest::newRow("commands past the record") << W::record("", {W::varint(1000)});
    QTest::newRow("first command not M") << W::record("", {W::stroke({L, Z}, {{1, 1}}, {{1, 1}, {2, 2}})});
    QTest::newRow("unknown command") << W::record("", {W::stroke({M, 9}, {{1, 1}}, {{1, 1}, {2, 2}})});
    QTest::newRow("points missing") << W::record("", {W::stroke({M, C, Z}, {{1, 1}, {2, 2}}, {})}).chopped(1);
    QTest::newRow("coordinate too large") << W::record("", {W::stroke({M, L, Z}, {{30000, 0}, {40000, 0}}, {{1, 1}, {2, 2}})});
    QTest::newRow("one median point") << W::record("", {W::stroke({M, L, Z}, {{1, 1}, {5, 5}}, {{1, 1}})});
    QTest::newRow("median count past the record") << W::record("", {W::stroke({M, L, Z}, {{1, 1}, {5, 5}}, {})}).chopped(1) + W::varint(500);
    QTest::newRow("bytes after the last stroke") << W::record("", {squareStroke()}) + QByteArray(1, '\0');
    QTest::newRow("last stroke cut short") << W::record("", {squareStroke()}).chopped(1);
}

void TestStrokeLibrary::rejectsDamagedRecords()
{
    QFETCH(QByteArray, record);
    // The damaged record sits between two good ones, which stay readable.
    const StrokeLibrary library(BlobWriter::blob({{U'一', BlobWriter::record("yī", {squareStroke()})},
                                                  {U'口', record},
                                                  {U'山', BlobWriter::record("shān", {curvedStroke()})}}));
    QVERIFY(library.isValid());
    QVERIFY(library.contains(U'口'));
    QVERIFY(!library.find(U'口').has_value());
    QVERIFY(library.find(U'一').has_value());
    QVERIFY(library.find(U'山').has_value());
    QCOMPARE(library.defaultReading(U'山'), u"shān"_s);
}

void TestStrokeLibrary::rejectsEveryTruncation()
{
    const QByteArray good = goodBlob();
    for (qsizetype size = 0; size < good.size(); ++size) {
        const StrokeLibrary library(good.left(size));
        QVERIFY2(!library.isValid(), qPrintable(QString::number(size)));
    }
}

void TestStrokeLibrary::survivesEverySingleByteChange()
{
    // Whatever one byte becomes, the reader neither reads outside the blob
    // (the sanitizer build checks that) nor hands out a stroke that breaks
    // the promises of the header.
    const QByteArray good = goodBlob();
    for (qsizetype at = 0; at < good.size(); ++at) {
        for (const int value : {0x00, 0x01, 0x04, 0x7F, 0x80, 0xFF}) {
            QByteArray blob = good;
            blob[at] = static_cast<char>(value);
            const StrokeLibrary library(blob);
            for (const char32_t c : library.characters()) {
                library.defaultReading(c);
                const auto found = library.find(c);
                if (!found)
                    continue;
                QVERIFY(!found->strokes.empty());
                for (const Stroke &stroke : found->strokes)
                    QVERIFY(stroke.median.size() >= 2);
            }
        }
    }
}

void TestStrokeLibrary::oneCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("character");  // 0: not one character
    QTest::addColumn<int>("strokes");     // -1: none found
    QTest::newRow("one") << u"我"_s << uint(U'我') << 7;
    QTest::newRow("outside the basic plane, without data") << u"𠀀"_s << uint(U'𠀀') << -1;
    QTest::newRow("a letter") << u"a"_s << uint(U'a') << -1;
    QTest::newRow("empty") << QString() << 0u << -1;
    QTest::newRow("two") << u"我们"_s << 0u << -1;
    QTest::newRow("a space before it") << u" 我"_s << 0u << -1;
    QTest::newRow("a lone high surrogate") << QString(QChar(0xD840)) << 0u << -1;
    QTest::newRow("a lone low surrogate") << QString(QChar(0xDC00)) << 0u << -1;
    QTest::newRow("surrogates reversed") << (QString(QChar(0xDC00)) + QChar(0xD840)) << 0u << -1;
}

// The one character a text is, and its strokes.
void TestStrokeLibrary::oneCharacter()
{
    QFETCH(QString, text);
    QFETCH(uint, character);
    QFETCH(int, strokes);
    QCOMPARE(uint(onlyCharacter(text)), character);
    const std::optional<CharacterStrokes> found = strokesOfGlyph(text);
    QCOMPARE(found ? int(found->strokes.size()) : -1, strokes);
}

QTEST_GUILESS_MAIN(TestStrokeLibrary)
#include "test_stroke_library.moc"
