// Playing one character on plain panels: the guard, the pause and its ticks,
// what the panels show before and after the strokes.

#include "CharacterHub.h"
#include "CharacterScript.h"
#include "Demonstration.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "SpeedOptions.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tulvane;
using namespace std::chrono_literals;

namespace {

class RecordingHost final : public DemonstrationHost {
public:
    QStringList calls;
    std::function<void()> onStrokesStarting;
    void strokesStarting() override
    {
        calls << QStringLiteral("strokes");
        if (onStrokesStarting)
            onStrokesStarting();
    }
    void strokesFinished() override { calls << QStringLiteral("strokes done"); }
};

QFont kaitiFont(qreal points)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(points);
    return font;
}

// 十: one bar and one post, a standard layout.
CharacterScript cross()
{
    CharacterScript s;
    s.Glyph = QStringLiteral("十");
    s.Pinyin = QStringLiteral("shi");
    s.ToneMark = QString(QChar(0x2032));
    s.WordGroup = QStringLiteral("十个，十人 ");
    s.StrokeCount = 2;
    s.GlyphFontSize = 200;
    s.ToneX = 2710;
    s.ToneY = 225;
    s.Sweeps = {{SweepPrimitive::SweepRight, {240, 1545, 1785, 1935}},
                {SweepPrimitive::SweepRight, {1785, 1470, 2055, 1695}},
                {SweepPrimitive::SweepRight, {2070, 1320, 3585, 1680}},
                {SweepPrimitive::SweepDown, {1680, 330, 2145, 3780}}};
    return s;
}

CharacterScript withGlyph(const QString &glyph)
{
    CharacterScript s = cross();
    s.Glyph = glyph;
    return s;
}

int countPixels(const QImage &image, int rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == static_cast<QRgb>(rgb);
    }
    return n;
}

// The bounding box of the pixels of one colour; empty when there are none.
QRect inkRect(const QImage &image, int rgb)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == static_cast<QRgb>(rgb))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The smoothed ink of black text and of the light blue tone mark on a white
// panel with green staff lines: black blends to greys, the mark to bluish
// whites, and neither is ever green.
bool isLetterInk(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 192;
}

bool isMarkInk(QRgb c)
{
    return qRed(c) == qGreen(c) && qBlue(c) >= qRed(c) + 64;
}

QRect inkWhere(const QImage &image, bool (*isInk)(QRgb))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(line[x]))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

struct Bench {
    Strides strides = StartupStrides;
    Ticker pauseTimer;
    RecordingHost host;
    Pacer pacer{0ns};
    CharacterHub hub;
    QFont windowFont = kaitiFont(9);
    Panel canvas{QSizeF(4095, 4095)};
    Panel pinyin{QSizeF(4095, 1335)};
    Panel strokeCount{QSizeF(615, 495)};
    Panel wordGroup{QSizeF(2535, 615)};
    Demonstration demo{Stage{canvas, pinyin, strokeCount, wordGroup, windowFont},
                       strides, pauseTimer, host, pacer, hub};

    Stage stage() { return Stage{canvas, pinyin, strokeCount, wordGroup, windowFont}; }

    Bench()
    {
        pauseTimer.setStepped(true);
        QObject::connect(&demo, &Demonstration::busyChanged, &demo, [this](bool busy) {
            host.calls << (busy ? QStringLiteral("busy") : QStringLiteral("restored"));
        });
        canvas.setFont(kaitiFont(200.25));
        canvas.setLineStyle(Qt::DotLine);
        pinyin.setFont(kaitiFont(50.25));
        pinyin.setTextColour(SweptInk);
        strokeCount.setFont(kaitiFont(18));
        wordGroup.setFont(kaitiFont(24));
        wordGroup.setTextColour(SweptInk);
    }
};

} // namespace

// A text printed in black on a fresh pinyin panel at its top-left corner.
QImage printedAlone(Bench &b, const QString &text)
{
    Panel panel(b.pinyin.twipsSize());
    panel.setFont(b.pinyin.font());
    panel.setTextColour(StrokeInk);
    panel.clear();
    panel.print(text);
    return panel.image();
}

// The ink of one letter of a syllable where the presentation printed the
// syllable (whose ink is lettersInk): the ink that the letter adds to the
// letters before it, moved by the offset between the syllable printed
// alone and the syllable as presented.
QRect letterInkAt(Bench &b, const QString &letters, int index, QRect lettersInk)
{
    const QImage with = printedAlone(b, letters.left(index + 1));
    const QImage without = printedAlone(b, letters.left(index));
    QRect added;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (isLetterInk(with.pixel(x, y)) && !isLetterInk(without.pixel(x, y)))
                added |= QRect(x, y, 1, 1);
        }
    }
    const QPoint shift = lettersInk.topLeft() - inkWhere(printedAlone(b, letters), isLetterInk).topLeft();
    return added.translated(shift);
}

class TestPresentation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nothingIsPlayedWhileThePauseTimerIsDisabled();
    void theGlyphIsStampedBlackThenFinishedInLightBlue();
    void thePauseEndsOnItsThirdTick();
    void disablingThePauseTimerEndsThePauseAtOnce();
    void aCharacterAskedForInAPausePlaysRightAfterIt();
    void onlyTheLatestWaitingCharacterPlays();
    void disablingThePauseTimerCancelsTheWaitingCharacter();
    void toneVowel_data();
    void toneVowel();
    void toneMarkSitsOverItsVowel_data();
    void toneMarkSitsOverItsVowel();
    void wordGroupFitsItsPanel_data();
    void wordGroupFitsItsPanel();
};

void TestPresentation::initTestCase()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("楷体_GB2312")), "the test fonts are set up");
}

void TestPresentation::nothingIsPlayedWhileThePauseTimerIsDisabled()
{
    Bench b;
    b.canvas.clear();
    const QImage before = b.canvas.image();
    QSignalSpy started(&b.hub, &CharacterHub::characterStarted);
    b.demo.PlayScript(cross());
    QCOMPARE(b.canvas.image(), before);
    QVERIFY(b.host.calls.isEmpty());
    QCOMPARE(started.count(), 0);
    QVERIFY(!b.pauseTimer.isActive());
}

void TestPresentation::theGlyphIsStampedBlackThenFinishedInLightBlue()
{
    Bench b;
    int blackAtStart = 0;
    int greenAtStart = 0;
    b.host.onStrokesStarting = [&] {
        blackAtStart = countPixels(b.canvas.image(), StrokeInk);
        greenAtStart = countPixels(b.canvas.image(), GuideInk);
    };
    b.pauseTimer.start();
    b.demo.PlayScript(cross());

    QVERIFY2(blackAtStart > 1000, "the glyph is stamped in StrokeInk");
    QVERIFY2(greenAtStart > 500, "the guide grid lies over it");
    const QImage finished = b.canvas.image();
    QCOMPARE(countPixels(finished, StrokeInk), 0);
    QVERIFY(countPixels(finished, SweptInk) > blackAtStart / 2);
    // The dotted horizontal centre line runs across the whole canvas.
    int greenOnCentreLine = 0;
    for (double x = 0; x < 4095; x += 15)
        greenOnCentreLine += b.canvas.pixel(x, 2047.5) == GuideInk;
    QVERIFY2(greenOnCentreLine > 273 / 4, "a dotted line, not a solid one or none");
    QVERIFY(greenOnCentreLine < 273 * 3 / 4);
    QVERIFY(b.canvas.persistent());
    QVERIFY(b.pinyin.persistent());
    QCOMPARE(b.host.calls,
             (QStringList{QStringLiteral("busy"), QStringLiteral("strokes"), QStringLiteral("strokes done"), QStringLiteral("restored")}));
    // The staff lines of the pinyin panel, at a third and two thirds.
    QCOMPARE(b.pinyin.pixel(30, 445), GuideInk);
    QCOMPARE(b.pinyin.pixel(30, 890), GuideInk);
}

void TestPresentation::thePauseEndsOnItsThirdTick()
{
    Bench b;
    int ticks = 0;
    connect(&b.pauseTimer, &Ticker::timeout, &b.pauseTimer, [&] { ++ticks; });
    QSignalSpy done(&b.hub, &CharacterHub::characterWritten);
    connect(&b.hub, &CharacterHub::characterWritten, &b.demo, [&] { ticks = 0; });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(done.count(), 1);
    QCOMPARE(b.demo.pauseTicks(), 3);
    QCOMPARE(ticks, 3);
    QVERIFY2(b.pauseTimer.isActive(), "the pause timer keeps running after a pause");
}

void TestPresentation::disablingThePauseTimerEndsThePauseAtOnce()
{
    Bench b;
    connect(&b.hub, &CharacterHub::characterWritten, &b.demo,
            [&] { QTimer::singleShot(0, &b.pauseTimer, [&] { b.pauseTimer.stop(); }); });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(b.demo.pauseTicks(), 0);
    QCOMPARE(countPixels(b.canvas.image(), StrokeInk), 0);  // the finished character stays
}

void TestPresentation::aCharacterAskedForInAPausePlaysRightAfterIt()
{
    Bench b;
    QStringList order;
    QList<quintptr> depth;  // where on the stack each character began
    connect(&b.hub, &CharacterHub::characterStarted, &b.demo, [&](const CharacterScript &script) {
        const char here = 0;
        depth << reinterpret_cast<quintptr>(&here);
        order << script.Glyph;
    });
    int ticksInFirstPause = -1;
    qsizetype startedWhenAsked = -1;
    connect(&b.hub, &CharacterHub::characterWritten, &b.demo, [&] {
        if (order.size() != 1)
            return;
        QTimer::singleShot(0, &b.demo, [&] {
            ticksInFirstPause = b.demo.pauseTicks();
            b.demo.PlayScript(withGlyph(QStringLiteral("丁")));
            startedWhenAsked = order.size();
        });
    });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, (QStringList{QStringLiteral("十"), QStringLiteral("丁")}));
    QCOMPARE(startedWhenAsked, 1);          // the request only waited
    QCOMPARE(depth.at(1), depth.at(0));     // played after the first, not inside it
    QCOMPARE(ticksInFirstPause, 0);         // the first pause was cut short
    QCOMPARE(b.demo.pauseTicks(), 3);       // the second one ran its length
    QVERIFY(!b.demo.playing());
}

void TestPresentation::onlyTheLatestWaitingCharacterPlays()
{
    Bench b;
    QStringList order;
    connect(&b.hub, &CharacterHub::characterStarted, &b.demo, [&](const CharacterScript &script) { order << script.Glyph; });
    b.host.onStrokesStarting = [&] {
        // Asked for during the strokes.
        if (order.size() == 1) {
            for (const QString &glyph : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
                b.demo.PlayScript(withGlyph(glyph));
        }
    };
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, (QStringList{QStringLiteral("十"), QStringLiteral("丙")}));
}

void TestPresentation::disablingThePauseTimerCancelsTheWaitingCharacter()
{
    Bench b;
    QStringList order;
    connect(&b.hub, &CharacterHub::characterStarted, &b.demo, [&](const CharacterScript &script) { order << script.Glyph; });
    connect(&b.hub, &CharacterHub::characterWritten, &b.demo, [&] {
        QTimer::singleShot(0, &b.demo, [&] {
            b.demo.PlayScript(withGlyph(QStringLiteral("丁")));
            b.pauseTimer.stop();  // Stop, handled in the same turn
        });
    });
    b.pauseTimer.start();
    b.demo.PlayScript(cross());
    QCOMPARE(order, QStringList{QStringLiteral("十")});
    QVERIFY(!b.demo.playing());
}

void TestPresentation::toneVowel_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("vowel");
    QTest::newRow("a") << "da" << 1;
    QTest::newRow("a before a later vowel") << "xiao" << 2;
    QTest::newRow("a after i") << "tian" << 2;
    QTest::newRow("e after u") << "yue" << 2;
    QTest::newRow("e first") << "er" << 0;
    QTest::newRow("o of ou") << "gou" << 1;
    QTest::newRow("o of iou spelt out") << "you" << 1;
    QTest::newRow("last vowel of ui") << "shui" << 3;
    QTest::newRow("last vowel of iu") << "jiu" << 2;
    QTest::newRow("o of ong") << "zhong" << 2;
    QTest::newRow("lone i") << "yi" << 1;
    QTest::newRow("ü") << "lü" << 1;
    QTest::newRow("üe takes e") << "lüe" << 2;
    QTest::newRow("upper case") << "DA" << 1;
    QTest::newRow("no vowel") << "hm" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPresentation::toneVowel()
{
    QFETCH(QString, letters);
    QFETCH(int, vowel);
    QCOMPARE(toneVowelIndex(letters), vowel);
}

// The letters are printed black here, the mark light blue, so the two can
// be told apart. The vowel's own ink is what it adds to the letters before
// it, printed alone.
void TestPresentation::toneMarkSitsOverItsVowel_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("mark");
    QTest::newRow("dà") << "da" << 0x0060;
    QTest::newRow("tián") << "tian" << 0x2032;
    QTest::newRow("yuè") << "yue" << 0x0060;
    QTest::newRow("xià") << "xia" << 0x0060;
    QTest::newRow("sì") << "si" << 0x0060;
    QTest::newRow("rì") << "ri" << 0x0060;
    QTest::newRow("qī") << "qi" << 0x002D;
    QTest::newRow("shuǐ") << "shui" << 0x02C7;
    QTest::newRow("yí") << "yi" << 0x2032;
    QTest::newRow("shān") << "shan" << 0x02C9;
    QTest::newRow("lǜ") << "lü" << 0x02CB;
    QTest::newRow("nǚ") << "nü" << 0x02C7;
    QTest::newRow("xué") << "xue" << 0x02CA;
    QTest::newRow("le, neutral") << "le" << 0;
}

void TestPresentation::toneMarkSitsOverItsVowel()
{
    QFETCH(QString, letters);
    QFETCH(int, mark);
    Bench b;
    b.pinyin.setTextColour(StrokeInk);
    CharacterScript s = cross();
    s.Pinyin = letters;
    s.ToneMark = mark ? QString(QChar(mark)) : QString();
    Stage stage = b.stage();
    PresentBeforeStrokes(stage, s);
    const QImage shown = b.pinyin.image();
    const QRect markInk = inkWhere(shown, isMarkInk);
    const QRect letterInk = inkWhere(shown, isLetterInk);
    QVERIFY(!letterInk.isEmpty());
    if (!mark) {
        QVERIFY2(markInk.isEmpty(), "the neutral tone has no mark");
        return;
    }
    QVERIFY(!markInk.isEmpty());

    const QRect vowelInk = letterInkAt(b, letters, toneVowelIndex(letters), letterInk);
    QVERIFY(!vowelInk.isEmpty());
    const double vowelCentre = (vowelInk.left() + vowelInk.right()) / 2.0;
    const double markCentre = (markInk.left() + markInk.right()) / 2.0;
    QVERIFY2(qAbs(markCentre - vowelCentre) <= 1.5,
             qPrintable(QStringLiteral("mark centred at %1, vowel at %2").arg(markCentre).arg(vowelCentre)));
    // Above the vowel, the dot of an i included, with clear space between,
    // and wholly on the panel.
    QVERIFY2(markInk.bottom() < vowelInk.top() - 1,
             qPrintable(QStringLiteral("mark bottom %1, vowel top %2").arg(markInk.bottom()).arg(vowelInk.top())));
    QVERIFY(markInk.top() > 0);
}

// A word group that fits is printed at the panel's 24 points; one that would
// not fit is printed smaller, as large as still fits, and the panel keeps
// its own size for the next text.
void TestPresentation::wordGroupFitsItsPanel_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("five glyphs and a trailing space") << "山水，火山 " << false;
    QTest::newRow("five glyphs") << "上山，上下" << false;
    QTest::newRow("six glyphs") << "什么，为什么" << true;
    QTest::newRow("six glyphs, another") << "苹果，苹果树" << true;
    QTest::newRow("nine glyphs") << "一二三四，五六七八" << true;
}

void TestPresentation::wordGroupFitsItsPanel()
{
    QFETCH(QString, words);
    QFETCH(bool, shrunk);
    Bench b;
    CharacterScript s = cross();
    s.WordGroup = words;
    Stage stage = b.stage();
    PresentBeforeStrokes(stage, s);
    const QImage shown = b.wordGroup.image();
    const QRect ink = inkRect(shown, SweptInk);

    Panel reference(b.wordGroup.twipsSize());
    reference.setFont(kaitiFont(24));
    reference.setTextColour(SweptInk);
    reference.clear();
    reference.print(words);
    if (!shrunk) {
        QCOMPARE(shown, reference.image());
    } else {
        QVERIFY(shown != reference.image());
        // Not cut: the ink ends inside the panel, and a little larger would
        // not fit, so the ink reaches close to the right edge.
        QVERIFY2(ink.right() < shown.width() - 1, qPrintable(QString::number(ink.right())));
        QVERIFY2(ink.right() >= shown.width() * 9 / 10, qPrintable(QString::number(ink.right())));
    }
    QCOMPARE(b.wordGroup.font().pointSizeF(), 24.0);
}

QTEST_MAIN(TestPresentation)
#include "test_presentation.moc"
