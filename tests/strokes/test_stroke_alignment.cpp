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
#include <vector>

using namespace tulvane;

namespace {

// How much of each pixel is ink, 0 to 1, from its grey level on white.
std::vector<float> coverage(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<float> result;
    result.reserve(std::size_t(grey.width()) * std::size_t(grey.height()));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            result.push_back(1.0f - float(line[x]) / 255.0f);
    }
    return result;
}

// Intersection over union of two ink maps; for aliased drawing, where every
// pixel is ink or not, this is the plain ratio of pixel counts.
double intersectionOverUnion(const std::vector<float> &a, const std::vector<float> &b)
{
    double both = 0;
    double either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += std::min(a[i], b[i]);
        either += std::max(a[i], b[i]);
    }
    return either == 0 ? 0.0 : both / either;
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
    // for a few characters, at a shifted origin). Aliased text on a scaled
    // panel comes out about a device pixel thinner all round than an aliased
    // fill of the same shape, so the scaled panel is compared antialiased.
    QTest::newRow("canvas, 200 pt") << QPointF(0, 0) << 200.0 << 1.0 << false;
    QTest::newRow("shifted, 185 pt") << QPointF(285, 195) << 185.0 << 1.0 << false;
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

            const double iou = intersectionOverUnion(coverage(panel.image()), coverage(outlines));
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
