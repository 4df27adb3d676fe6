// Which stroke the ink pixels that no outline holds belong to: the map's
// answer for real characters, stamped as the presentation stamps them, at
// the smallest and the largest exported sizes and at the window's device
// pixel ratios, against a reference worked out here from the outlines and
// the canvas alone: every candidate held pixel tried in turn, the nearest
// centre winning, the earlier stroke on a tie. The face and the data agree
// so well that only a handful of pixels need the rule, so each character is
// also mapped with its outlines laid a few pixels off the stamped ink, which
// leaves thousands of pixels at all distances from them, and many ties.

#include "CharacterRecords.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "StrokeLibrary.h"
#include "StrokePixelMap.h"
#include "WindowPanels.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace tulvane;

namespace {

// How far around the ink's bounding box the map looks at the outlines.
constexpr int Margin = 8;

bool isInk(const QImage &image, int x, int y)
{
    return (reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] & 0xFFFFFFu) == QRgb(StrokeInk);
}

struct Held {
    int x;
    int y;
    int stroke;
};

// Each ink pixel's stroke by the rules of the map, or -1 for paper.
std::vector<int> referenceStrokes(const CharacterStrokes &strokes, GlyphPlacement placement, const QImage &canvas)
{
    const int width = canvas.width();
    const int height = canvas.height();
    QRect inkBox;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isInk(canvas, x, y))
                inkBox |= QRect(x, y, 1, 1);
        }
    }
    const QRect area = inkBox.adjusted(-Margin, -Margin, Margin, Margin).intersected(canvas.rect());

    // The earliest stroke whose outline, filled without smoothing, holds
    // each pixel of the area.
    const double scale = canvas.devicePixelRatio() / TwipsPerPixel;
    std::vector<int> heldBy(std::size_t(width) * std::size_t(height), -1);
    for (int i = int(strokes.strokes.size()) - 1; i >= 0; --i) {
        QImage fill(area.size(), QImage::Format_RGB32);
        fill.fill(Qt::white);
        QPainter painter(&fill);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(dataToTwips(placement.origin, placement.points) * QTransform::fromScale(scale, scale)
                             * QTransform::fromTranslate(-area.left(), -area.top()));
        painter.fillPath(strokes.strokes[std::size_t(i)].outline, Qt::black);
        painter.end();
        for (int y = 0; y < area.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(fill.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                if (line[x] == qRgb(0, 0, 0))
                    heldBy[std::size_t(y + area.top()) * std::size_t(width) + std::size_t(x + area.left())] = i;
            }
        }
    }
    // The candidates: held pixels beside one that is not held. The nearest
    // held pixel to one that is not held always is one: its neighbour one
    // step towards that pixel is nearer still, so it cannot be held.
    const auto heldAt = [&](int x, int y) {
        return area.contains(x, y) && heldBy[std::size_t(y) * std::size_t(width) + std::size_t(x)] >= 0;
    };
    std::vector<Held> held;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int stroke = heldBy[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (stroke >= 0 && !(heldAt(x - 1, y) && heldAt(x + 1, y) && heldAt(x, y - 1) && heldAt(x, y + 1)))
                held.push_back({x, y, stroke});
        }
    }

    std::vector<int> result(heldBy.size(), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isInk(canvas, x, y))
                continue;
            int &stroke = result[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            stroke = heldBy[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (stroke >= 0)
                continue;
            long long best = std::numeric_limits<long long>::max();
            stroke = 0;  // no outline holds any pixel: the first stroke
            for (const Held &h : held) {
                const long long dx = h.x - x;
                const long long dy = h.y - y;
                const long long d = dx * dx + dy * dy;
                if (d < best || (d == best && h.stroke < stroke)) {
                    best = d;
                    stroke = h.stroke;
                }
            }
        }
    }
    return result;
}

} // namespace

class TestNearestStroke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMapMatchesTheReference_data();
    void theMapMatchesTheReference();
};

void TestNearestStroke::theMapMatchesTheReference_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPointF>("offset");  // of the outlines from the stamped ink, in twips
    const double canvasPixels = CanvasShape.twips.width() / TwipsPerPixel;
    const double smallest = 32 / canvasPixels;
    const double gif = 1024 / canvasPixels;
    const double largest = 2048 / canvasPixels;
    for (const QString &glyph : {QStringLiteral("我"), QStringLiteral("一"), QStringLiteral("飞")}) {
        for (const double ratio : {smallest, 1.0, 2.0, gif, largest})
            QTest::addRow("%s at %.3g", qPrintable(glyph), ratio) << glyph << ratio << QPointF();
        // Three pixels right and two down: logical pixels, or device pixels
        // where those are the larger.
        for (const double ratio : {smallest, 1.0, 2.0}) {
            const double pixel = TwipsPerPixel / std::min(ratio, 1.0);
            QTest::addRow("%s at %.3g, outlines off the ink", qPrintable(glyph), ratio)
                << glyph << ratio << QPointF(3 * pixel, 2 * pixel);
        }
    }
}

void TestNearestStroke::theMapMatchesTheReference()
{
    QFETCH(QString, glyph);
    QFETCH(double, ratio);
    QFETCH(QPointF, offset);
    const std::optional<CharacterScript> record = CharacterRecords::fromStrokeData(glyph.toUcs4().front());
    QVERIFY(record && record->Strokes);
    WindowPanels<> panels(ratio);
    PresentBeforeStrokes(panels.stage, *record);
    const QImage &canvas = panels.canvas.image();
    GlyphPlacement placement = glyphPlacement(*record);
    placement.origin += offset;
    const StrokePixelMap map(*record->Strokes, placement, canvas);
    const std::vector<int> expected = referenceStrokes(*record->Strokes, placement, canvas);

    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const int want = expected[std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)];
            const int got = map.strokeAt(QPoint(x, y));
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: stroke %3, expected %4").arg(x).arg(y).arg(got).arg(want)));
        }
    }
    qInfo("%d ink pixels, %d by the nearest outline", map.inkPixelCount(), map.nearestRulePixelCount());
    // Laid off the ink, the outlines leave much of it to the rule.
    if (!offset.isNull())
        QVERIFY(map.nearestRulePixelCount() > map.inkPixelCount() / 10);
}

QTEST_MAIN(TestNearestStroke)
#include "test_nearest_stroke.moc"
