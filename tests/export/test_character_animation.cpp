// The writing of a character exported as frames and as a GIF, decoded again
// by Qt's own GIF reader.

#include "AnimationExport.h"
#include "CharacterAnimation.h"
#include "CharacterScript.h"
#include "ExportFiles.h"
#include "FrameJudge.h"
#include "InkPalette.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "ScriptCatalogue.h"
#include "SpeedOptions.h"
#include "StrokeLibrary.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"
#include "Sweeps.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Frame {
    QImage image;
    int delay = 0;
    bool changesWithin = true;  // no pixel outside the part said to change did
};

// Whether two frames of one size have the same pixels outside `changed`.
bool sameOutside(const QImage &before, const QImage &after, const QRect &changed)
{
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x] && !changed.contains(x, y))
                return false;
        }
    }
    return true;
}

std::vector<Frame> play(const CharacterScript &script, const AnimationSettings &settings)
{
    std::vector<Frame> frames;
    CharacterAnimation::play(script, settings, [&frames](const QImage &image, int delay, const QRect &changed) {
        // The frame's pixels, kept as a picture of their own.
        Frame frame{image.convertToFormat(QImage::Format_RGB32), delay};
        frame.image.setDevicePixelRatio(1);
        if (!frames.empty())
            frame.changesWithin = sameOutside(frames.back().image, frame.image, changed);
        frames.push_back(frame);
        return true;
    });
    return frames;
}

std::vector<QImage> decodeGif(const QByteArray &gif, std::vector<int> *delays = nullptr)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        if (delays)
            delays->push_back(reader.nextImageDelay());
    }
    return frames;
}

int countColour(const QImage &image, int rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == QRgb(rgb);
    return n;
}

// The image as the GIF's palette shows it.
QImage inPalette(const QImage &image)
{
    const InkPalette palette = InkPalette::canvas();
    std::vector<quint8> indexes;
    palette.map(image, indexes);
    QImage mapped(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mapped.setPixel(x, y, palette.colours()[indexes[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)]]);
    return mapped;
}

// A canvas of the animation's size with the character presented, before or
// after its strokes, as the window's presentation draws it.
struct Canvas {
    explicit Canvas(const CharacterScript &script, int size)
        : canvas(QSizeF(4095, 4095), size / 273.0)
    {
        canvas.setFont(QFont(u"楷体_GB2312"_s));
        canvas.setLineStyle(Qt::DotLine);
        canvas.setFontPointSize(script.GlyphFontSize);
        PresentBeforeStrokes(stage, script);
    }
    Panel canvas;
    Panel pinyin{QSizeF(4095, 1335)};
    Panel strokeCount{QSizeF(615, 495)};
    Panel wordGroup{QSizeF(2535, 615)};
    QFont windowFont{u"楷体_GB2312"_s};
    Stage stage{canvas, pinyin, strokeCount, wordGroup, windowFont};
};

// How many frames of strokes the pace gives: the pen's writing time, or the
// sweeps' probes at the pacer's cost, in frames of FrameTime, rounded up.
int strokeFrames(const CharacterScript &script, const AnimationSettings &settings)
{
    Canvas c(script, settings.size);
    std::chrono::nanoseconds time{0};
    if (script.Sweeps.empty()) {
        const StrokePixelMap map(*script.Strokes, glyphPlacement(script), c.canvas.image());
        const StrokePen pen(map, c.canvas, PenPace::forStrides(settings.sweepStride, settings.scanStride));
        time = pen.duration();
    } else {
        struct Counter : ProbeObserver {
            long long probes = 0;
            void probed(qint64 count) override { probes += count; }
        } counter;
        SweepEngine sweeps(c.canvas, Strides{settings.sweepStride, settings.scanStride});
        sweeps.setProbeObserver(&counter);
        sweeps.run(script.Sweeps);
        time = counter.probes * Pacer::DefaultProbeCost;
    }
    const std::chrono::nanoseconds frame = CharacterAnimation::FrameTime;
    return int((time + frame - std::chrono::nanoseconds(1)) / frame);
}

// The built-in script of 山 (lesson 3, tile 1), written by sweeps, or a
// record that the pen writes along the stroke data.
CharacterScript scriptFor(const QString &glyph)
{
    if (glyph == u"山"_s)
        return *ScriptCatalogue::lookup(3, 1);
    CharacterScript script;
    script.Glyph = glyph;
    script.Strokes = std::make_shared<const CharacterStrokes>(*StrokeLibrary::builtIn().find(glyph.toUcs4().first()));
    script.StrokeCount = qint16(script.Strokes->strokes.size());
    return script;
}

} // namespace

class TestCharacterAnimation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void framesFollowThePace_data();
    void framesFollowThePace();
    void slowerSpeedsTakeLonger();
    void gifShowsEveryFrame_data();
    void gifShowsEveryFrame();
    void gifStaysSmall_data();
    void gifStaysSmall();
    void framesIntoAFolder();
    void whatCannotBeAnimated();
    void everySizeShowsTheWholeCharacter_data();
    void everySizeShowsTheWholeCharacter();
};

void TestCharacterAnimation::initTestCase()
{
    QVERIFY2(QFontInfo(QFont(u"楷体_GB2312"_s)).family() == u"楷体_GB2312"_s,
             "the test fontconfig provides 楷体_GB2312");
}

void TestCharacterAnimation::framesFollowThePace_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    QTest::newRow("我 by the pen, 中速, 256") << u"我"_s << 256 << 5 << 3;
    QTest::newRow("我 by the pen, 最快, 100") << u"我"_s << 100 << 13 << 7;
    QTest::newRow("山 by sweeps, 中速, 256") << u"山"_s << 256 << 5 << 3;
    QTest::newRow("山 by sweeps, 快速, 400") << u"山"_s << 400 << 8 << 6;
}

// The stamped character first, one frame per frame time of the strokes, the
// finished character last; black ink only ever turns blue, and none is left
// when the strokes are done.
void TestCharacterAnimation::framesFollowThePace()
{
    QFETCH(QString, glyph);
    QFETCH(int, size);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    const CharacterScript script = scriptFor(glyph);
    const AnimationSettings settings{size, qint16(sweepStride), qint16(scanStride)};

    const std::vector<Frame> frames = play(script, settings);
    QCOMPARE(int(frames.size()), strokeFrames(script, settings) + 2);
    for (const Frame &f : frames) {
        QCOMPARE(f.image.size(), QSize(size, size));
        QVERIFY(f.changesWithin);
    }

    const int stamped = countColour(frames.front().image, StrokeInk);
    QVERIFY(stamped > size * size / 50);
    QCOMPARE(countColour(frames.front().image, SweptInk), 0);
    QCOMPARE(frames.front().delay, CharacterAnimation::FirstDelay);

    int black = stamped;
    for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
        const int now = countColour(frames[i].image, StrokeInk);
        QVERIFY(now <= black);
        QCOMPARE(frames[i].delay, CharacterAnimation::FrameDelay);
        black = now;
    }
    // The pen leaves nothing black; sweeps may miss a few pixels, which the
    // finished character covers.
    const QImage &lastStroke = frames[frames.size() - 2].image;
    if (script.Sweeps.empty())
        QCOMPARE(countColour(lastStroke, StrokeInk), 0);
    QVERIFY(countColour(lastStroke, SweptInk) > stamped / 2);

    // The finished character is the window's finished canvas.
    Canvas finished(script, size);
    PresentAfterStrokes(finished.stage, script);
    QImage finishedCanvas = finished.canvas.image().convertToFormat(QImage::Format_RGB32);
    finishedCanvas.setDevicePixelRatio(1);
    QCOMPARE(frames.back().image, finishedCanvas);
    QCOMPARE(frames.back().delay, CharacterAnimation::LastDelay);
    QCOMPARE(countColour(frames.back().image, StrokeInk), 0);
}

// Speeds scale the writing time as they scale the sweeps: 慢速 takes 2.5
// times as long as 中速.
void TestCharacterAnimation::slowerSpeedsTakeLonger()
{
    const CharacterScript script = scriptFor(u"我"_s);
    const double medium = double(play(script, {128, 5, 3}).size() - 2);
    const double slow = double(play(script, {128, 3, 2}).size() - 2);
    QVERIFY2(qAbs(slow / medium - 2.5) < 0.1, qPrintable(QString::number(slow / medium)));
}

void TestCharacterAnimation::gifShowsEveryFrame_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::newRow("我, pen") << u"我"_s;
    QTest::newRow("山, sweeps") << u"山"_s;
}

// Decoded, each frame of the GIF is the canvas frame in the GIF's palette,
// with the delays written; the first shows the black character and the last
// the finished canvas, with no black left.
void TestCharacterAnimation::gifShowsEveryFrame()
{
    QFETCH(QString, glyph);
    const CharacterScript script = scriptFor(glyph);
    const AnimationSettings settings;
    QString error;
    const QByteArray gif = animationGif(script, settings, error);
    QVERIFY2(!gif.isEmpty(), qPrintable(error));

    std::vector<int> delays;
    const std::vector<QImage> decoded = decodeGif(gif, &delays);
    const std::vector<Frame> frames = play(script, settings);
    QCOMPARE(decoded.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        QCOMPARE(decoded[i], inPalette(frames[i].image));
        QCOMPARE(delays[i], frames[i].delay * 10);
    }
    // The inks are exact: the stamped frame needs no blends at all.
    QCOMPARE(decoded.front(), frames.front().image);
    QVERIFY(countColour(decoded.front(), StrokeInk) > 0);
    QCOMPARE(countColour(decoded.back(), StrokeInk), 0);
    QVERIFY(countColour(decoded.back(), SweptInk) > 0);
    QVERIFY(countColour(decoded.back(), GuideInk) > 0);
}

void TestCharacterAnimation::gifStaysSmall_data()
{
    QTest::addColumn<QString>("glyph");
    // Ten strokes each.
    QTest::newRow("家") << u"家"_s;
    QTest::newRow("高") << u"高"_s;
    QTest::newRow("哭") << u"哭"_s;
}

void TestCharacterAnimation::gifStaysSmall()
{
    QFETCH(QString, glyph);
    const CharacterScript script = scriptFor(glyph);
    QCOMPARE(script.StrokeCount, qint16(10));
    QString error;
    const QByteArray gif = animationGif(script, AnimationSettings{}, error);
    QVERIFY(!gif.isEmpty());
    QVERIFY2(gif.size() < 300 * 1024, qPrintable(QString::number(gif.size())));
}

void TestCharacterAnimation::framesIntoAFolder()
{
    QTemporaryDir dir;
    const CharacterScript script = scriptFor(u"我"_s);
    const AnimationSettings settings{96, 13, 7};
    FrameFolder folder(dir.filePath(u"wo"_s));
    const int count = animationFrames(script, settings, folder);
    QCOMPARE(folder.commit(), count);
    const std::vector<Frame> frames = play(script, settings);
    QCOMPARE(count, int(frames.size()));
    const QDir written(dir.filePath(u"wo"_s));
    QCOMPARE(int(written.entryList(QDir::Files).size()), count);
    QCOMPARE(QImage(written.filePath(frameFileName(1))).convertToFormat(QImage::Format_RGB32), frames.front().image);
    QCOMPARE(QImage(written.filePath(frameFileName(count))).convertToFormat(QImage::Format_RGB32),
             frames.back().image);
}

void TestCharacterAnimation::whatCannotBeAnimated()
{
    const CharacterScript script = scriptFor(u"我"_s);
    const auto never = [](const QImage &, int, const QRect &) { return true; };
    QVERIFY(!CharacterAnimation::play(script, {CharacterAnimation::SmallestSize - 1, 5, 3}, never));
    QVERIFY(!CharacterAnimation::play(script, {CharacterAnimation::LargestSize + 1, 5, 3}, never));
    CharacterScript empty = script;
    empty.Strokes.reset();
    QVERIFY(!CharacterAnimation::play(empty, {}, never));
    QString error;
    QVERIFY(animationGif(empty, {}, error).isEmpty());
    QVERIFY(error.contains(u"我"_s));

    // A sink that stops ends the play.
    int calls = 0;
    QVERIFY(!CharacterAnimation::play(script, {}, [&calls](const QImage &, int, const QRect &) { return ++calls < 3; }));
    QCOMPARE(calls, 3);
}

void TestCharacterAnimation::everySizeShowsTheWholeCharacter_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("size");
    for (const int size : {32, 64, 128, 200, 256}) {
        QTest::addRow("我 by the pen, %d", size) << u"我"_s << size;
        QTest::addRow("田 by sweeps, %d", size) << u"田"_s << size;
    }
}

// Whatever the size, the finished character is the stroke data's outline
// at that size's share of the 200-point glyph, centred as on the canvas,
// under the whole guide grid; the strokes leave no black behind.
void TestCharacterAnimation::everySizeShowsTheWholeCharacter()
{
    QFETCH(QString, glyph);
    QFETCH(int, size);
    const CharacterScript script = scriptFor(glyph);
    const std::vector<Frame> frames = play(script, AnimationSettings{size, 5, 3});
    QVERIFY(frames.size() >= 3);
    const QImage &first = frames.front().image;
    const QImage &last = frames.back().image;
    QCOMPARE(last.size(), QSize(size, size));

    // The data's em, 1024 units, is the glyph's 267 pixels of the 273-pixel
    // canvas; fitted to the picture by the judge, it must come out so.
    framejudge::FrameJudge judge(framejudge::dataStrokes(*StrokeLibrary::builtIn().find(glyph.toUcs4().front())));
    for (const Frame &frame : frames)
        judge.addFrame(frame.image);
    const auto verdict = judge.finish();
    QVERIFY(verdict);
    const double expectedScale = size / 273.0 * 267.0 / 1024.0;
    QVERIFY2(std::abs(verdict->fit.scale / expectedScale - 1) < 0.04,
             qPrintable(u"scale %1, expected %2"_s.arg(verdict->fit.scale).arg(expectedScale)));
    QVERIFY2(verdict->fit.overlap > (size < 64 ? 0.75 : 0.9), qPrintable(QString::number(verdict->fit.overlap)));

    // Centred: the ink's middle lies within a twentieth of the picture's.
    QRect ink;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((last.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu && qBlue(last.pixel(x, y)) > 128 && qRed(last.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(std::abs(ink.center().x() - size / 2.0) < size / 20.0 + 1, qPrintable(u"ink %1"_s.arg(ink.center().x())));
    QVERIFY2(std::abs(ink.center().y() - size / 2.0) < size / 20.0 + 1, qPrintable(u"ink %1"_s.arg(ink.center().y())));

    // The grid: the middle row and column are guide ink from edge to edge
    // (dotted, so at least every fourth pixel), in the first and the last
    // frame alike.
    for (const QImage *picture : {&first, &last}) {
        int row = 0;
        int column = 0;
        for (int k = 0; k < size; ++k) {
            for (int off = -1; off <= 1; ++off) {
                const int m = size / 2 + off;
                if (qGreen(picture->pixel(k, m)) > 100 && qRed(picture->pixel(k, m)) < 60 && qBlue(picture->pixel(k, m)) < 60) {
                    ++row;
                    break;
                }
            }
            for (int off = -1; off <= 1; ++off) {
                const int m = size / 2 + off;
                if (qGreen(picture->pixel(m, k)) > 100 && qRed(picture->pixel(m, k)) < 60 && qBlue(picture->pixel(m, k)) < 60) {
                    ++column;
                    break;
                }
            }
        }
        QVERIFY2(row >= size / 4 && column >= size / 4, qPrintable(u"row %1, column %2"_s.arg(row).arg(column)));
    }

    // The strokes turned all the stamped ink blue before the redraw.
    const QImage &written = frames[frames.size() - 2].image;
    int stamped = 0;
    int black = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            stamped += (first.pixel(x, y) & 0xFFFFFFu) == 0;
            black += (written.pixel(x, y) & 0xFFFFFFu) == 0;
        }
    }
    QVERIFY(stamped > size * size / 40);
    QCOMPARE(black, 0);
}

QTEST_MAIN(TestCharacterAnimation)
#include "test_character_animation.moc"
