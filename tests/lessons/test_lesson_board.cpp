#include "BoardPlan.h"
#include "LessonBoard.h"
#include "LessonCatalogue.h"

#include <QTest>

#include <memory>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// A tile that records every call in a log shared by the whole board.
class FakeTile : public LessonTile {
public:
    FakeTile(int number, QStringList &log)
        : m_number(number), m_log(log) {}

    void setShown(bool shown) override
    {
        m_shown = shown;
        m_log.append(u"%1 %2"_s.arg(shown ? u"show"_s : u"hide"_s).arg(m_number));
    }
    bool isShown() const override { return m_shown; }
    void clear() override
    {
        m_text.clear();
        m_log.append(u"clear %1"_s.arg(m_number));
    }
    void print(const QString &character) override
    {
        m_text += character;
        m_log.append(u"print %1 %2"_s.arg(m_number).arg(character));
    }

    const QString &text() const { return m_text; }

private:
    int m_number;
    QStringList &m_log;
    bool m_shown = false;  // tiles start hidden and blank
    QString m_text;
};

struct Board {
    QStringList log;
    std::array<std::unique_ptr<FakeTile>, LessonBoard::TileCount> fakes;
    std::unique_ptr<LessonBoard> board;

    Board()
    {
        LessonBoard::Tiles tiles{};
        for (int k = 0; k < LessonBoard::TileCount; ++k) {
            fakes[std::size_t(k)] = std::make_unique<FakeTile>(k + 1, log);
            tiles[std::size_t(k)] = fakes[std::size_t(k)].get();
        }
        board = std::make_unique<LessonBoard>(tiles);
    }

    // One symbol per tile: "." hidden and blank, "_" shown and blank, the
    // character for a shown tile, "!" for a hidden tile that carries text.
    QString picture() const
    {
        QString out;
        for (const auto &t : fakes) {
            if (!t->isShown())
                out += t->text().isEmpty() ? u"."_s : u"!"_s;
            else
                out += t->text().isEmpty() ? u"_"_s : t->text();
        }
        return out;
    }
};

QStringList numbered(const QString &verb, int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out.append(u"%1 %2"_s.arg(verb).arg(k));
    return out;
}

const QString Unit1 = u"第1册看图读拼音识字1"_s;
const QString Unit3 = u"第1册看图读拼音识字3"_s;
const QString Unit4 = u"第1册看图读拼音识字4"_s;
const QString Group2Unit3 = u"第2册识字学词学句二3"_s;

} // namespace

class TestLessonBoard : public QObject {
    Q_OBJECT

private slots:
    // ShownTiles and TileChars for every lesson: TileChars is the lesson's
    // characters, 园 on tile 9 of lesson 24 and 北 on tile 11 of lesson 55
    // included; ShownTiles covers them and follows the volume's pattern.
    void planOfEveryLesson()
    {
        for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
            const QStringList tiles = BoardPlan::tileChars(lesson);
            const int shown = BoardPlan::shownTiles(lesson);
            QStringList own;
            for (int k = 1; k <= LessonCatalogue::length(lesson); ++k)
                own.append(LessonCatalogue::character(lesson, k));

            if (lesson == 24)
                QCOMPARE(tiles.value(8), u"园"_s);
            else if (lesson == 55)
                QCOMPARE(tiles.value(10), u"北"_s);
            QCOMPARE(tiles, own);
            QVERIFY(shown >= tiles.size() && shown <= LessonBoard::TileCount);

            int expectedShown = int(tiles.size());
            if (lesson == 4)
                expectedShown = 7;
            else if (lesson >= 28 && lesson <= 34)
                expectedShown = 9;
            else if (lesson >= 35 && lesson <= 53)
                expectedShown = 10;
            else if (lesson >= 54)
                expectedShown = 14;
            QCOMPARE(shown, expectedShown);
        }
        QCOMPARE(BoardPlan::shownTiles(0), 0);
        QCOMPARE(BoardPlan::shownTiles(58), 0);
        QVERIFY(BoardPlan::tileChars(58).isEmpty());
    }

    // What the board shows after a series of selector choices, starting from
    // a fresh board (all tiles hidden and blank).
    void choices_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("picture");

        QTest::newRow("fresh board, 识字3")
            << QStringList{Unit3} << u"山石田土.........."_s;
        QTest::newRow("二3 then 识字3: tile 5 hidden, 6-14 kept visible")
            << QStringList{Group2Unit3, Unit3} << u"山石田土._________"_s;
        QTest::newRow("二3 then 识字1: 6-9 hidden, 10-14 kept visible")
            << QStringList{Group2Unit3, Unit1} << u"一三五七九...._____"_s;
        QTest::newRow("fresh board, 识字1")
            << QStringList{Unit1} << u"一三五七九........."_s;
        QTest::newRow("识字4 has blank tiles 5-7")
            << QStringList{Unit4} << u"日月水火___......."_s;
        QTest::newRow("same lesson twice")
            << QStringList{Unit4, Unit4} << u"日月水火___......."_s;
        QTest::newRow("volume 2 lesson 1 shows nine tiles")
            << QStringList{u"第2册第1课"_s} << u"原岁吹又_____....."_s;
        QTest::newRow("园 on tile 9 of lesson 24")
            << QStringList{u"第2册识字学词学句一1"_s} << u"杏桃梨苹村许多成园....."_s;
        QTest::newRow("北 on tile 11 of lesson 55")
            << QStringList{u"第2册识字学词学句二2"_s} << u"医海战士望远眼睛以观北___"_s;
        QTest::newRow("all fourteen tiles")
            << QStringList{Group2Unit3} << u"奶包根支铅尺刀机汽车船条本书"_s;
        QTest::newRow("tile 14 shown and blank")
            << QStringList{u"第2册识字学词学句二4"_s} << u"护元吗立斤近请清每哥干竿赶_"_s;
        QTest::newRow("二3 then volume 1 lesson 1")
            << QStringList{Group2Unit3, u"第1册第1课"_s} << u"早方子了也在________"_s;
        QTest::newRow("non-label text after 二3 only clears")
            << QStringList{Group2Unit3, u"看图读拼音识字1"_s} << u"....._________"_s;
        QTest::newRow("label with trailing space")
            << QStringList{Unit3, Unit3 + u" "_s} << u".............."_s;
    }
    void choices()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, picture);
        Board b;
        for (const QString &text : choices)
            b.board->SelectLesson(text);
        QCOMPARE(b.picture(), picture);
    }

    // The exact calls and their order.
    void clearBoardOrder()
    {
        Board b;
        b.board->ClearBoard();
        QCOMPARE(b.log, numbered(u"hide"_s, 1, 5) + numbered(u"clear"_s, 1, 14));
    }

    void showLessonOrder_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("lesson 1 hides 6-9 after printing")
            << 1
            << numbered(u"show"_s, 1, 5) + numbered(u"clear"_s, 1, 14)
                   + QStringList{u"print 1 一"_s, u"print 2 三"_s, u"print 3 五"_s, u"print 4 七"_s,
                                 u"print 5 九"_s}
                   + numbered(u"hide"_s, 6, 9);
        QTest::newRow("lesson 4 shows seven, prints four")
            << 4
            << numbered(u"show"_s, 1, 7) + numbered(u"clear"_s, 1, 14)
                   + QStringList{u"print 1 日"_s, u"print 2 月"_s, u"print 3 水"_s, u"print 4 火"_s};
        QTest::newRow("lesson 0 does nothing") << 0 << QStringList();
        QTest::newRow("lesson 58 does nothing") << 58 << QStringList();
    }
    void showLessonOrder()
    {
        QFETCH(int, lesson);
        QFETCH(QStringList, calls);
        Board b;
        b.board->ShowLesson(lesson);
        QCOMPARE(b.log, calls);
    }

    void selectLessonClearsFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lesson"); // 0: no label
        QTest::newRow("label") << Unit3 << 3;
        QTest::newRow("last label") << u"第2册识字学词学句二4"_s << 57;
        QTest::newRow("not a label") << u"看图读拼音识字1"_s << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void selectLessonClearsFirst()
    {
        QFETCH(QString, text);
        QFETCH(int, lesson);

        Board shown;
        if (lesson)
            shown.board->ShowLesson(lesson);

        Board b;
        const std::optional<int> matched = b.board->SelectLesson(text);
        QCOMPARE(matched, lesson ? std::optional<int>(lesson) : std::nullopt);
        QCOMPARE(b.log, numbered(u"hide"_s, 1, 5) + numbered(u"clear"_s, 1, 14) + shown.log);
    }

    void tileAccess()
    {
        Board b;
        QCOMPARE(b.board->tile(1), b.fakes[0].get());
        QCOMPARE(b.board->tile(14), b.fakes[13].get());
        QCOMPARE(b.board->tile(0), nullptr);
        QCOMPARE(b.board->tile(15), nullptr);
    }
};

QTEST_APPLESS_MAIN(TestLessonBoard)
#include "test_lesson_board.moc"
