// What the writing canvas sends to the display while the strokes run. The 23
// built-in characters are written on a real canvas control, shown on the
// offscreen platform, with the program's pace: a frame is pushed about every
// frame time of animation (the waiting itself is skipped). For every frame the
// program counts
// - the bytes it paints: the device pixels of the paint events' regions, four
//   bytes each, which is what the window system is sent;
// - the bytes of the changed pixels' bounding box: the smallest rectangle
//   holding every pixel that differs from the previous frame.
// It runs once at a scale factor of 1 and once at 2 (QT_SCALE_FACTOR), at the
// start-up strides 6 and 4, and prints the median and mean per frame, the
// frames that changed nothing and those that painted nothing, and the ratio
// of bytes painted to bytes changed.
//
// Usage: bench_frames [sweep-stride scan-stride]

#include "CharacterScript.h"
#include "Pacer.h"
#include "Panel.h"
#include "PictureBox.h"
#include "Presentation.h"
#include "ScriptCatalogue.h"
#include "SpeedOptions.h"
#include "Sweeps.h"

#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

using namespace tulvane;

namespace {

constexpr QSize CanvasTwips(4095, 4095);

// Adds up the device pixels of every paint event the canvas receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *watched)
        : m_watched(watched)
    {
        watched->installEventFilter(this);
    }

    qint64 bytes = 0;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && event->type() == QEvent::Paint) {
            const qreal dpr = m_watched->devicePixelRatioF();
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region()) {
                const QRect device = QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect();
                bytes += qint64(device.width()) * device.height() * 4;
            }
        }
        return false;
    }

private:
    QWidget *m_watched;
};

// The bounding box of the pixels that differ between two images of one size.
QRect changedBox(const QImage &before, const QImage &after)
{
    int left = after.width(), right = -1, top = after.height(), bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QFont kaiti(qreal points)
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(points);
    return font;
}

double median(std::vector<qint64> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

double mean(const std::vector<qint64> &values)
{
    return values.empty() ? 0 : double(std::accumulate(values.begin(), values.end(), qint64(0))) / double(values.size());
}

void measure(int scale, qint16 sweepStride, qint16 scanStride)
{
    QWidget window;
    window.setObjectName(QStringLiteral("BenchWindow"));
    auto *box = new PictureBox(CanvasTwips, &window);
    box->setObjectName(QStringLiteral("Picture1"));
    box->setGeometry(0, 0, qRound(CanvasTwips.width() / TwipsPerPixel), qRound(CanvasTwips.height() / TwipsPerPixel));
    window.resize(box->size());
    Panel &canvas = box->panel();
    canvas.setFont(kaiti(200.25));
    canvas.setLineStyle(Qt::DotLine);

    Panel pinyin(QSizeF(4095, 1335)), strokeCount(QSizeF(615, 495)), wordGroup(QSizeF(2535, 615));
    pinyin.setFont(kaiti(50.25));
    strokeCount.setFont(kaiti(18));
    wordGroup.setFont(kaiti(24));
    QFont windowFont = kaiti(9);
    Stage stage{canvas, pinyin, strokeCount, wordGroup, windowFont};

    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    SweepEngine engine(canvas, Strides{sweepStride, scanStride});
    // Paced as the main window paces it, without the waiting.
    Pacer pacer;
    if (const QScreen *screen = window.screen())
        pacer.setFrameTime(Pacer::frameTimeFor(screen->refreshRate()));
    pacer.setWait([](Pacer::Clock::time_point) {});
    engine.setProbeObserver(&pacer);

    PaintCounter painted(box);
    QImage shown;
    std::vector<qint64> paintedBytes, changedBytes;
    // What the window does once per frame, with the counting around it.
    pacer.setFrameHandler([&] {
        const QRect changed = changedBox(shown, canvas.image());
        changedBytes.push_back(qint64(changed.width()) * changed.height() * 4);
        shown = canvas.image().copy();
        painted.bytes = 0;
        box->flush();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        paintedBytes.push_back(painted.bytes);
    });

    for (const CharacterScript &script : ScriptCatalogue::all()) {
        canvas.setFontPointSize(script.GlyphFontSize);
        PresentBeforeStrokes(stage, script);
        // The stamped glyph reaches the screen before the strokes begin.
        box->flush();
        QCoreApplication::processEvents();
        shown = canvas.image().copy();
        pacer.begin();
        engine.run(script.Sweeps);
        pacer.finish();
    }

    const auto count = [](const std::vector<qint64> &v) {
        return std::count(v.begin(), v.end(), qint64(0));
    };
    const qint64 totalPainted = std::accumulate(paintedBytes.begin(), paintedBytes.end(), qint64(0));
    const qint64 totalChanged = std::accumulate(changedBytes.begin(), changedBytes.end(), qint64(0));
    std::printf("scale %d (canvas %d x %d device pixels, strides %d/%d, a frame every %.2f ms): %zu frames, "
                "%ld changed nothing, %ld painted nothing\n",
                scale, canvas.image().width(), canvas.image().height(), sweepStride, scanStride,
                double(pacer.frameTime().count()) / 1e6, paintedBytes.size(), long(count(changedBytes)),
                long(count(paintedBytes)));
    std::printf("  bytes painted per frame:           median %10.0f  mean %10.0f\n", median(paintedBytes),
                mean(paintedBytes));
    std::printf("  bytes of changed bounding box:     median %10.0f  mean %10.0f\n", median(changedBytes),
                mean(changedBytes));
    std::printf("  painted / changed bounding box:    %.2f\n",
                totalChanged > 0 ? double(totalPainted) / double(totalChanged) : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    qint16 sweepStride = 6;
    qint16 scanStride = 4;
    if (argc == 3) {
        sweepStride = static_cast<qint16>(std::atoi(argv[1]));
        scanStride = static_cast<qint16>(std::atoi(argv[2]));
    }
    if (sweepStride <= 0 || scanStride <= 0 || (argc != 1 && argc != 3)) {
        std::fprintf(stderr, "usage: bench_frames [sweep-stride scan-stride]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The build folder's font set-up gives "楷体_GB2312" to the free KaiTi face.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", TULVANE_FONTCONFIG_WITH_FONT);
    qputenv("QT_FONT_DPI", "96");
    for (const int scale : {1, 2}) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        QApplication app(argc, argv);
        measure(scale, sweepStride, scanStride);
    }
    return 0;
}
