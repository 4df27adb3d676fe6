// What a panel reports as changed: every way of drawing on it adds what it
// touched to the changed rectangle, so that the screen is sent only that. A
// pixel left out would stay stale on the screen; a whole panel for one pixel
// would be sent needlessly.

#include "CharacterScript.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "ScriptCatalogue.h"

#include <QTest>

#include <functional>

using namespace tulvane;

namespace {

using Drawing = std::function<void(Panel &)>;

// The bounding box of the pixels that differ between two images.
QRect differingPixels(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (p[x] != q[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

QFont kaiti(qreal points)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(points);
    return font;
}

// A canvas with a glyph and the guide grid on it, and nothing changed since.
void prepareCanvas(Panel &canvas)
{
    canvas.setFont(kaiti(200));
    canvas.setLineStyle(Qt::DotLine);
    canvas.print(QStringLiteral("田"));
    canvas.drawLine(QPointF(0, 2047.5), QPointF(4095, 2047.5), GuideInk);
    canvas.takeChangedRect();
}

} // namespace

Q_DECLARE_METATYPE(Drawing)

class TestPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixelWritesAreTrackedExactly_data();
    void pixelWritesAreTrackedExactly();
    void drawingIsCoveredAndNearlyTight_data();
    void drawingIsCoveredAndNearlyTight();
    void everyPrintedGlyphIsCovered_data();
    void everyPrintedGlyphIsCovered();
    void takingTheRectangleEmptiesIt();
    void enclosingLogicalRect_data();
    void enclosingLogicalRect();
};

void TestPanel::pixelWritesAreTrackedExactly_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<Drawing>("draw");
    QTest::addColumn<QRect>("changed");  // device pixels

    for (const qreal dpr : {1.0, 2.0}) {
        const int s = static_cast<int>(dpr);
        // Twips 150 and 300 fall in logical pixels 10 and 20.
        QTest::addRow("one pixel at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.setPixel(150, 300, SweptInk); }) << QRect(10 * s, 20 * s, 1, 1);
        QTest::addRow("two pixels apart at %gx", dpr)
            << dpr << Drawing([](Panel &p) {
                   p.setPixel(150, 300, SweptInk);
                   p.setPixel(1500, 45, SweptInk);
               })
            << QRect(QPoint(10 * s, 3 * s), QPoint(100 * s, 20 * s));
        QTest::addRow("a pixel's own colour again at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.setPixel(150, 300, PaperWhite); }) << QRect();
        QTest::addRow("off the panel at %gx", dpr)
            << dpr << Drawing([](Panel &p) {
                   p.setPixel(-1, 300, SweptInk);
                   p.setPixel(150, 4095, SweptInk);
               })
            << QRect();
        QTest::addRow("a raster writer's report, clipped at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.rasterWritten(QRect(-5, 2, 10, 3)); }) << QRect(0, 2, 5, 3);
        QTest::addRow("clear at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.clear(); }) << QRect(0, 0, 273 * s, 273 * s);
    }
}

void TestPanel::pixelWritesAreTrackedExactly()
{
    QFETCH(qreal, dpr);
    QFETCH(Drawing, draw);
    QFETCH(QRect, changed);

    Panel panel(QSizeF(4095, 4095), dpr);
    panel.takeChangedRect();
    draw(panel);
    QCOMPARE(panel.changedRect(), changed);
}

void TestPanel::drawingIsCoveredAndNearlyTight_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<Drawing>("draw");

    for (const qreal dpr : {1.0, 2.0}) {
        QTest::addRow("dotted diagonal at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.drawLine(QPointF(300, 600), QPointF(2000, 1500), GuideInk); });
        QTest::addRow("dotted line leaving the panel at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.drawLine(QPointF(-1500, 1200), QPointF(2000, 1200), GuideInk); });
        QTest::addRow("horizontal line at a fraction at %gx", dpr)
            << dpr << Drawing([](Panel &p) { p.drawLine(QPointF(0, 682.5), QPointF(4095, 682.5), SweptInk); });
        QTest::addRow("short text at %gx", dpr) << dpr << Drawing([](Panel &p) {
            p.setFont(kaiti(18));
            p.setTextColour(SweptInk);
            p.setTextPosition(QPointF(1500, 3000));
            p.print(QStringLiteral(" 5"));
        });
    }
}

void TestPanel::drawingIsCoveredAndNearlyTight()
{
    QFETCH(qreal, dpr);
    QFETCH(Drawing, draw);

    Panel panel(QSizeF(4095, 4095), dpr);
    prepareCanvas(panel);
    const QImage before = panel.image().copy();
    draw(panel);
    const QRect changed = differingPixels(before, panel.image());
    QVERIFY(!changed.isEmpty());
    QVERIFY2(panel.changedRect().contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(changed.x()).arg(changed.y())
                                                                    .arg(changed.width()).arg(changed.height())));
    // A margin of a few pixels, not the whole panel. Text counts its whole
    // line, which is taller than its ink.
    const int margin = qRound(16 * dpr);
    QVERIFY(changed.adjusted(-margin, -margin, margin, margin).contains(panel.changedRect()));
}

void TestPanel::everyPrintedGlyphIsCovered_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

// The built-in characters as they are stamped and finished on the canvas,
// and their tone marks at the records' anchors, some of which stick out above
// the pinyin panel: the changed rectangle of each print holds all of its ink,
// smoothed or not.
void TestPanel::everyPrintedGlyphIsCovered()
{
    QFETCH(qreal, dpr);

    Panel canvas(QSizeF(4095, 4095), dpr);
    Panel pinyin(QSizeF(4095, 1335), dpr);
    canvas.setFont(kaiti(200.25));
    pinyin.setFont(kaiti(50.25));
    for (const CharacterScript &script : ScriptCatalogue::all()) {
        for (const bool smooth : {false, true}) {
            canvas.clear();
            canvas.setFontPointSize(script.GlyphFontSize);
            canvas.setAntialiasedText(smooth);
            canvas.setTextColour(smooth ? SweptInk : StrokeInk);
            if (script.Layout == ScriptLayout::ShiftedLayout)
                canvas.setTextPosition(QPointF(script.GlyphX, script.GlyphY));
            canvas.takeChangedRect();
            const QImage before = canvas.image().copy();
            canvas.print(script.Glyph);
            const QRect changed = differingPixels(before, canvas.image());
            QVERIFY2(!changed.isEmpty() && canvas.changedRect().contains(changed), qPrintable(script.Glyph));
        }
        pinyin.clear();
        // At the records' own tone anchors, some of which lie above the panel.
        const int shiftX = script.Layout == ScriptLayout::ShiftedLayout ? 350 : 330;
        pinyin.setTextPosition(QPointF(script.ToneX - shiftX, script.ToneY - 330));
        pinyin.takeChangedRect();
        const QImage before = pinyin.image().copy();
        pinyin.print(script.ToneMark);
        QVERIFY2(pinyin.changedRect().contains(differingPixels(before, pinyin.image())),
                 qPrintable(script.ToneMark));
    }
}

void TestPanel::takingTheRectangleEmptiesIt()
{
    Panel panel(QSizeF(615, 495), 2.0);
    panel.setPixel(30, 30, SweptInk);
    QCOMPARE(panel.takeChangedRect(), QRect(4, 4, 1, 1));
    QCOMPARE(panel.changedRect(), QRect());
    QCOMPARE(panel.takeChangedRect(), QRect());
}

void TestPanel::enclosingLogicalRect_data()
{
    QTest::addColumn<QRect>("device");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QRect>("logical");

    QTest::newRow("1x: the same") << QRect(3, 4, 5, 6) << 1.0 << QRect(3, 4, 5, 6);
    QTest::newRow("2x: whole logical pixels") << QRect(4, 6, 2, 4) << 2.0 << QRect(2, 3, 1, 2);
    QTest::newRow("2x: one odd pixel") << QRect(5, 5, 1, 1) << 2.0 << QRect(2, 2, 1, 1);
    QTest::newRow("2x: a column across two logical pixels") << QRect(5, 0, 2, 7) << 2.0 << QRect(2, 0, 2, 4);
    QTest::newRow("1.5x: rounded outward") << QRect(3, 4, 1, 2) << 1.5 << QRect(2, 2, 1, 2);
    QTest::newRow("empty") << QRect() << 2.0 << QRect();
}

void TestPanel::enclosingLogicalRect()
{
    QFETCH(QRect, device);
    QFETCH(qreal, dpr);
    QFETCH(QRect, logical);
    QCOMPARE(tulvane::enclosingLogicalRect(device, dpr), logical);
}

QTEST_MAIN(TestPanel)
#include "test_panel.moc"
