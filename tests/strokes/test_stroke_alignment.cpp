// The stroke data fits the face the program prints in: for every lesson
// character, the data's outlines filled through dataToTwips cover the same
// pixels as the glyph a panel prints at the same text position, with no
// shift.

#include "LessonCatalogue.h"
#include "Panel.h"
#include "StrokeLibrary.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>

using namespace tulvane;

namespace {

// Intersection over union of the ink of two pictures on white, each pixel
// weighted by how dark it is; for aliased drawing, where every pixel is ink
// or not, this is the plain ratio of pixel counts.
double intersectionOverUnion(const QImage &first, const QImage &second)
{
    const QImage a = first.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = second.convertToFormat(QImage::Format_Grayscale8);
    qint64 both = 0;
    qint64 either = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *lineA = a.constScanLine(y);
        const uchar *lineB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            const int inkA = 255 - lineA[x];
            const int inkB = 255 - lineB[x];
            both += std::min(inkA, inkB);
            either += std::max(inkA, inkB);
        }
    }
    return either == 0 ? 0.0 : double(both) / double(either);
}

} // namespace

class TestStrokeAlignment : public QObject {
    Q_OBJECT

private slots:
    void outlinesCoverThePrintedGlyph_data();
    void outlinesCoverThePrintedGlyph();
};

void TestStrokeAlignment::outlinesCoverThePrintedGlyph_data()
{
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("devicePixelRatio");
    QTest::addColumn<bool>("antialiased");
    // The canvas stamps its glyphs aliased at its origin, at 200 points (185
    // for a few characters, at a shifted origin; here one that falls between
    // pixels, 19.33 and 13.33 px). Aliased text on a scaled
    // panel comes out about a device pixel thinner all round than an aliased
    // fill of the same shape, so the scaled panel is compared antialiased.
    QTest::newRow("canvas, 200 pt") << QPointF(0, 0) << 200.0 << 1.0 << false;
    QTest::newRow("shifted between pixels, 185 pt") << QPointF(290, 200) << 185.0 << 1.0 << false;
    QTest::newRow("canvas, 200 pt, ratio 2, antialiased") << QPointF(0, 0) << 200.0 << 2.0 << true;
}

void TestStrokeAlignment::outlinesCoverThePrintedGlyph()
{
    QFETCH(QPointF, origin);
    QFETCH(double, points);
    QFETCH(double, devicePixelRatio);
    QFETCH(bool, antialiased);

    const StrokeLibrary &library = StrokeLibrary::builtIn();
    QFont font(QStringLiteral("楷体_GB2312"));
    QVERIFY2(QFontInfo(font).family() == font.family(), "the test fontconfig provides 楷体_GB2312");

    double lowest = 1.0;
    QString worst;
    int count = 0;
    for (const QString &chars : LessonCatalogue::lessonChars()) {
        for (const char32_t c : chars.toUcs4()) {
            const QString glyph = QString::fromUcs4(&c, 1);
            Panel panel(QSizeF(4095, 4095), devicePixelRatio);
            panel.setFont(font);
            panel.setFontPointSize(points);
            panel.setAntialiasedText(antialiased);
            panel.setTextPosition(origin);
            panel.print(glyph);

            QImage outlines(panel.image().size(), QImage::Format_RGB32);
            outlines.fill(Qt::white);
            {
                QPainter painter(&outlines);
                painter.setRenderHint(QPainter::Antialiasing, antialiased);
                const double devicePerTwip = devicePixelRatio / TwipsPerPixel;
                painter.setTransform(dataToTwips(origin, points) * QTransform::fromScale(devicePerTwip, devicePerTwip));
                const auto strokes = library.find(c);
                QVERIFY2(strokes.has_value(), qPrintable(glyph));
                for (const Stroke &stroke : strokes->strokes)
                    painter.fillPath(stroke.outline, Qt::black);
            }

            const double iou = intersectionOverUnion(panel.image(), outlines);
            if (iou < lowest) {
                lowest = iou;
                worst = glyph;
            }
            ++count;
        }
    }
    QCOMPARE(count, 441);
    qInfo("lowest IoU over the lesson characters: %.4f (%s)", lowest, qPrintable(worst));
    QVERIFY2(lowest >= 0.98, qPrintable(QStringLiteral("%1: IoU %2").arg(worst).arg(lowest)));
}

QTEST_MAIN(TestStrokeAlignment)
#include "test_stroke_alignment.moc"
