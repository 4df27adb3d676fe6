// GIFs written through giflib and read back by Qt's own GIF reader, and the
// palette that maps the canvas onto them.

#include "GifWriter.h"
#include "InkPalette.h"
#include "Palette.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <array>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Decoded {
    std::vector<QImage> frames;  // each as the viewer shows it
    std::vector<int> delays;     // milliseconds
    int loops = 0;
};

Decoded decode(const QByteArray &gif)
{
    Decoded d;
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    d.loops = reader.loopCount();
    for (;;) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        d.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        d.delays.push_back(reader.nextImageDelay());
    }
    return d;
}

const std::array<QRgb, 3> Colours = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 255)};

// A 5 × 3 picture of palette indexes from a row-by-row string of digits.
std::vector<quint8> picture(const char *digits)
{
    std::vector<quint8> p;
    for (const char *c = digits; *c; ++c)
        p.push_back(quint8(*c - '0'));
    return p;
}

QImage expected(const char *digits)
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int i = 0; digits[i]; ++i)
        image.setPixel(i % 5, i / 5, Colours[std::size_t(digits[i] - '0')]);
    return image;
}

} // namespace

class TestGifWriter : public QObject {
    Q_OBJECT

private slots:
    void framesComposeAsWritten();
    void refusesWhatAGifCannotHold_data();
    void refusesWhatAGifCannotHold();
    void badFrameIsNamedAndSpoilsTheFile();
    void paletteKeepsTheInksExact();
    void blendsMapToTheirOwnInk_data();
    void blendsMapToTheirOwnInk();
};

// A full first frame, then a part with transparent pixels, then a part that
// repaints: the reader shows each frame over the ones before it, with the
// delays and the endless loop written.
void TestGifWriter::framesComposeAsWritten()
{
    GifWriter writer(QSize(5, 3), Colours);
    QVERIFY2(writer.ok(), qPrintable(writer.error()));
    QVERIFY(writer.addFrame(picture("011001100110011"), QRect(0, 0, 5, 3), 50));
    // Index 3, padding of the 3-colour palette, serves as transparent.
    QVERIFY(writer.addFrame(picture("333333223332333"), QRect(1, 1, 3, 2), 4, 3));
    QVERIFY(writer.addFrame(picture("000000000000000"), QRect(4, 0, 1, 1), 200));
    QCOMPARE(writer.frameCount(), 3);
    const QByteArray gif = writer.finish();
    QVERIFY2(writer.ok(), qPrintable(writer.error()));
    QVERIFY(gif.startsWith("GIF89a"));
    QVERIFY(gif.indexOf("NETSCAPE2.0") < gif.indexOf(char(0x2C)));  // loop before the first image

    const Decoded d = decode(gif);
    QCOMPARE(d.loops, -1);  // for ever
    QCOMPARE(d.frames.size(), std::size_t(3));
    QCOMPARE(d.frames[0], expected("011001100110011"));
    QCOMPARE(d.frames[1], expected("011001220112011"));
    QImage third = expected("011001220112011");
    third.setPixel(4, 0, Colours[0]);
    QCOMPARE(d.frames[2], third);
    QCOMPARE(d.delays, (std::vector<int>{500, 40, 2000}));
}

void TestGifWriter::refusesWhatAGifCannotHold_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colours");
    QTest::newRow("empty picture") << QSize(0, 4) << 4;
    QTest::newRow("too wide") << QSize(70000, 1) << 4;
    QTest::newRow("one colour") << QSize(4, 4) << 1;
    QTest::newRow("257 colours") << QSize(4, 4) << 257;
}

void TestGifWriter::refusesWhatAGifCannotHold()
{
    QFETCH(QSize, size);
    QFETCH(int, colours);
    const std::vector<QRgb> palette(std::size_t(colours), qRgb(1, 2, 3));
    GifWriter writer(size, palette);
    QVERIFY(!writer.ok());
    QVERIFY(!writer.error().isEmpty());
    std::vector<quint8> pixels(std::size_t(std::max(0, size.width() * size.height())), 0);
    QVERIFY(!writer.addFrame(pixels, QRect(QPoint(0, 0), size), 10));
    QVERIFY(writer.finish().isEmpty());
}

void TestGifWriter::badFrameIsNamedAndSpoilsTheFile()
{
    GifWriter writer(QSize(5, 3), Colours);
    QVERIFY(writer.addFrame(picture("000000000000000"), QRect(0, 0, 5, 3), 10));
    // The area reaches past the picture's right edge.
    QVERIFY(!writer.addFrame(picture("000000000000000"), QRect(3, 0, 3, 1), 10));
    QVERIFY2(writer.error().startsWith(u"frame 2"_s), qPrintable(writer.error()));
    QVERIFY(!writer.addFrame(picture("000000000000000"), QRect(0, 0, 1, 1), 10));
    QVERIFY(writer.finish().isEmpty());

    // A transparent index outside the palette, and pixels of the wrong count.
    GifWriter second(QSize(5, 3), Colours);
    QVERIFY(!second.addFrame(picture("000000000000000"), QRect(0, 0, 5, 3), 10, 4));
    GifWriter third(QSize(5, 3), Colours);
    QVERIFY(!third.addFrame(picture("0000"), QRect(0, 0, 1, 1), 10));
    QVERIFY(third.error().startsWith(u"frame 1"_s));
}

void TestGifWriter::paletteKeepsTheInksExact()
{
    const InkPalette palette = InkPalette::canvas();
    const std::span<const QRgb> colours = palette.colours();
    QVERIFY(colours.size() <= 256);
    for (int ink : {PaperWhite, StrokeInk, SweptInk, GuideInk}) {
        const quint8 index = palette.indexOf(QRgb(ink) | 0xFF000000u);
        QCOMPARE(colours[index] & 0xFFFFFFu, QRgb(ink));
        QVERIFY(index != palette.transparentIndex());
    }
    // White maps to the paper entry, never to the transparent one, which is
    // the last and looks the same.
    QCOMPARE(int(palette.indexOf(qRgb(255, 255, 255))), 0);
    QCOMPARE(palette.transparentIndex(), int(colours.size()) - 1);

    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(toColor(SweptInk));
    image.setPixel(1, 1, QRgb(StrokeInk) | 0xFF000000u);
    std::vector<quint8> indexes;
    palette.map(image, indexes);
    QCOMPARE(indexes.size(), std::size_t(6));
    QCOMPARE(colours[indexes[4]] & 0xFFFFFFu, QRgb(StrokeInk));
    QCOMPARE(colours[indexes[5]] & 0xFFFFFFu, QRgb(SweptInk));
}

void TestGifWriter::blendsMapToTheirOwnInk_data()
{
    QTest::addColumn<int>("ink");
    QTest::addColumn<double>("share");
    QTest::newRow("blue edge, faint") << SweptInk << 0.2;
    QTest::newRow("blue edge, half") << SweptInk << 0.5;
    QTest::newRow("blue edge, strong") << SweptInk << 0.85;
    QTest::newRow("black edge, half") << StrokeInk << 0.5;
    QTest::newRow("green edge, half") << GuideInk << 0.5;
}

// A smoothed edge, some share of an ink over white, maps to a blend of that
// same ink whose share is within one step.
void TestGifWriter::blendsMapToTheirOwnInk()
{
    QFETCH(int, ink);
    QFETCH(double, share);
    const QColor c = toColor(ink);
    const auto mix = [share](int v) { return int(std::lround(v * share + 255 * (1 - share))); };
    const QRgb edge = qRgb(mix(c.red()), mix(c.green()), mix(c.blue()));

    const InkPalette palette = InkPalette::canvas();
    const QRgb mapped = palette.colours()[palette.indexOf(edge)];
    // The share of the ink in the mapped colour, read from its most
    // changed channel.
    const std::array<int, 3> inkChannels = {qRed(QRgb(ink)), qGreen(QRgb(ink)), qBlue(QRgb(ink))};
    const std::array<int, 3> mappedChannels = {qRed(mapped), qGreen(mapped), qBlue(mapped)};
    double mappedShare = 0;
    int widest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const int span = 255 - inkChannels[i];
        if (span > widest) {
            widest = span;
            mappedShare = double(255 - mappedChannels[i]) / span;
        }
    }
    QVERIFY2(qAbs(mappedShare - share) <= 1.0 / 8 + 1e-9, qPrintable(QString::number(mappedShare)));
    // And it stays on the ink's own line from white: no other hue.
    for (std::size_t i = 0; i < 3; ++i) {
        const int onTheLine = int(std::lround(inkChannels[i] * mappedShare + 255 * (1 - mappedShare)));
        QVERIFY(qAbs(mappedChannels[i] - onTheLine) <= 1);
    }
}

QTEST_GUILESS_MAIN(TestGifWriter)
#include "test_gif_writer.moc"
