// The stroke sequence as one PNG strip.

#include "StrokeLibrary.h"
#include "StrokeStrip.h"

#include <QGuiApplication>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Ink {
    int black = 0;
    int red = 0;
    int green = 0;
};

Ink inkIn(const QImage &image, const QRect &area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            ink.black += qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
            ink.red += qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
            ink.green += qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
        }
    }
    return ink;
}

} // namespace

class TestStrokeStrip : public QObject {
    Q_OBJECT

private slots:
    void oneCellPerStroke_data();
    void oneCellPerStroke();
    void nothingToDraw();
};

void TestStrokeStrip::oneCellPerStroke_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("cellSize");
    QTest::newRow("我 at 96") << u"我"_s << 96;
    QTest::newRow("一 at 96") << u"一"_s << 96;
    QTest::newRow("水, small cells") << u"水"_s << 24;
}

// Each cell is framed in green; its ink grows with each stroke, and its
// newest stroke is red; outside the cells the strip is white.
void TestStrokeStrip::oneCellPerStroke()
{
    QFETCH(QString, glyph);
    QFETCH(int, cellSize);
    const CharacterStrokes strokes = *StrokeLibrary::builtIn().find(glyph.toUcs4().first());
    const int count = int(strokes.strokes.size());

    const QImage strip = strokeStrip(strokes, cellSize).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip.height(), cellSize + 2 * stripCell(cellSize, 0).top());
    QCOMPARE(strip.width(), stripCell(cellSize, count - 1).right() + 1 + stripCell(cellSize, 0).left());

    QImage outside = strip;
    int previous = 0;
    for (int k = 0; k < count; ++k) {
        const QRect cell = stripCell(cellSize, k);
        const Ink frame = inkIn(strip, QRect(cell.topLeft(), QSize(cell.width(), 1)));
        QVERIFY(frame.green > cell.width() * 9 / 10);
        const Ink ink = inkIn(strip, cell.adjusted(2, 2, -2, -2));
        QVERIFY(ink.red > 0);
        QVERIFY(ink.black + ink.red > previous);
        if (k == 0)
            QCOMPARE(ink.black, 0);
        previous = ink.black + ink.red;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                outside.setPixel(x, y, qRgb(255, 255, 255));
    }
    QImage white(strip.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(outside, white);
}

void TestStrokeStrip::nothingToDraw()
{
    QVERIFY(strokeStrip(CharacterStrokes{}, 96).isNull());
    QVERIFY(strokeStrip(*StrokeLibrary::builtIn().find(U'山'), 7).isNull());
}

QTEST_MAIN(TestStrokeStrip)
#include "test_stroke_strip.moc"
