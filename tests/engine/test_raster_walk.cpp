// The sweeps' direct walk on a panel's raster against the plain walk through
// pixel() and setPixel(): every built-in character at the speeds' strides and
// at device pixel ratios 1 and 2, free to recolour any ink or limited to the
// strokes each step names, must give the same picture, change the same
// pixels between the same probe counts, and tell the observer of the same
// number of probes.

#include "CharacterScript.h"
#include "Palette.h"
#include "Panel.h"
#include "PlainView.h"
#include "Presentation.h"
#include "ScriptCatalogue.h"
#include "SpeedOptions.h"
#include "StrokePixelMap.h"
#include "Sweeps.h"
#include "TwoThreads.h"
#include "WholeSet.h"
#include "WindowPanels.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace tulvane;

namespace {

// A canvas panel that counts the reads made through pixel(), so a test can
// tell which walk ran on it.
class WatchedPanel : public Panel {
public:
    using Panel::Panel;
    mutable qint64 reads = 0;
    int pixel(double x, double y) const override
    {
        ++reads;
        return Panel::pixel(x, y);
    }
};

// The direct walk: notes the running probe count at each report and what the
// panel changed since the previous one.
class ColumnRecorder : public ProbeObserver {
public:
    explicit ColumnRecorder(Panel &panel)
        : m_panel(panel)
    {
    }
    qint64 probes = 0;
    std::vector<qint64> reportedAt;
    QList<QRect> changes;
    void probed(qint64 count) override
    {
        probes += count;
        reportedAt.push_back(probes);
        changes.append(m_panel.takeChangedRect());
    }

private:
    Panel &m_panel;
};

// The plain walk: takes what the panel changed at the same probe counts as
// the direct walk reported them.
class ProbeRecorder : public ProbeObserver {
public:
    ProbeRecorder(Panel &panel, const std::vector<qint64> &takeAt)
        : m_panel(panel)
        , m_takeAt(takeAt)
    {
    }
    qint64 probes = 0;
    QList<QRect> changes;
    void probed(qint64 count) override
    {
        probes += count;
        while (m_next < m_takeAt.size() && m_takeAt[m_next] == probes) {
            changes.append(m_panel.takeChangedRect());
            ++m_next;
        }
    }

private:
    Panel &m_panel;
    const std::vector<qint64> &m_takeAt;
    std::size_t m_next = 0;
};

// The canvas and side panels of the main window at one device pixel ratio.
struct Canvas : WindowPanels<WatchedPanel> {
    using WindowPanels::WindowPanels;

    // The glyph stamped in black under the guide grid, as the strokes find it;
    // or, with allInk, a canvas of nothing but stroke ink, on which every
    // probed pixel shows.
    void prepare(const CharacterScript &script, bool allInk)
    {
        if (allInk) {
            canvas.setBackgroundColour(StrokeInk);
            canvas.clear();
        } else {
            canvas.setFontPointSize(script.GlyphFontSize);
            PresentBeforeStrokes(stage, script);
        }
        canvas.takeChangedRect();
    }
};

using Walk = void (SweepEngine::*)(double, double, double, double);

} // namespace

Q_DECLARE_METATYPE(Walk)

class TestRasterWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directWalkMatchesPlainWalk_data();
    void directWalkMatchesPlainWalk();
    void directWalkMatchesPlainWalkAtTheEdges_data();
    void directWalkMatchesPlainWalkAtTheEdges();
    void wideStridesLeaveNoInkBetweenProbes_data();
    void wideStridesLeaveNoInkBetweenProbes();
};

void TestRasterWalk::directWalkMatchesPlainWalk_data()
{
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("allInk");
    QTest::addColumn<bool>("limited");

    // The finest grid, the four speeds and the start-up strides on the
    // stamped glyphs with the steps free, and the slowest and fastest speeds
    // with the steps limited to the strokes they name; the all-ink canvas,
    // on which every probed pixel shows, at the slowest and fastest speeds
    // and at start-up (it is the finest grid that makes this test slow).
    const QList<QPair<int, int>> strides{{1, 1}, {3, 2}, {5, 3}, {6, 4}, {8, 6}, {13, 7}};
    const QList<QPair<int, int>> allInkStrides{{3, 2}, {6, 4}, {13, 7}};
    for (const qreal dpr : {1.0, 2.0}) {
        for (const auto &[sweep, scan] : strides) {
            QTest::addRow("%d/%d at %gx, glyph", sweep, scan, dpr) << sweep << scan << dpr << false << false;
            if ((sweep == 3 && scan == 2) || (sweep == 13 && scan == 7)) {
                QTest::addRow("%d/%d at %gx, glyph, limited", sweep, scan, dpr)
                    << sweep << scan << dpr << false << true;
            }
        }
        for (const auto &[sweep, scan] : allInkStrides)
            QTest::addRow("%d/%d at %gx, all ink", sweep, scan, dpr) << sweep << scan << dpr << true << false;
    }
}

// One script walked directly and plainly on a canvas of its own; the first
// difference found, or an empty string.
static QString compareWalks(const CharacterScript &script, const Strides &state, qreal dpr, bool allInk, bool limited)
{
    const QString glyph = script.Glyph;
    const auto fault = [&](const char *what) { return glyph + QStringLiteral(": ") + QLatin1String(what); };
    Canvas c(dpr);
    Panel &canvas = c.canvas;
    PlainView plainView(canvas);

    c.prepare(script, allInk);
    const QImage before = canvas.image().copy();
    std::optional<StrokePixelMap> map;
    if (limited) {
        if (!script.Strokes)
            return fault("no stroke data");
        map.emplace(*script.Strokes, glyphPlacement(script), before);
    }
    SweepEngine direct(canvas, state);
    direct.limitToStrokes(map ? &*map : nullptr);
    ColumnRecorder columns(canvas);
    direct.setProbeObserver(&columns);
    c.canvas.reads = 0;
    direct.run(script.Sweeps);
    const QImage directPicture = canvas.image().copy();
    if (c.canvas.reads != 0)
        return fault("the direct walk read through pixel()");
    if (directPicture == before)
        return fault("the sweeps changed nothing");

    c.prepare(script, allInk);
    if (canvas.image() != before)
        return fault("the canvas was not prepared as before");
    SweepEngine plain(plainView, state);
    plain.limitToStrokes(map ? &*map : nullptr);
    ProbeRecorder probes(canvas, columns.reportedAt);
    plain.setProbeObserver(&probes);
    plain.run(script.Sweeps);

    if (canvas.image() != directPicture)
        return fault("pictures differ");
    if (probes.probes != columns.probes)
        return fault("the walks tell of different numbers of probes");
    // Where a stride is wider than a device pixel, the plain walk also reads
    // the pixels between its probes.
    if (dpr == 1.0 ? c.canvas.reads != probes.probes : c.canvas.reads < probes.probes)
        return fault("the plain walk read other than once a probe");
    // The same pixels changed between the same probe counts, and each
    // change was reported as its tight bounding box by both walks.
    if (probes.changes != columns.changes)
        return fault("the walks changed different pixels between the same probes");
    return {};
}

// The scripts are walked on two threads, one per core, each on canvases of
// its own.
void TestRasterWalk::directWalkMatchesPlainWalk()
{
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    QFETCH(qreal, dpr);
    QFETCH(bool, allInk);
    QFETCH(bool, limited);

    const Strides state{static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride)};
    const auto scripts = wholeSetSample(ScriptCatalogue::all());
    QVERIFY(!scripts.empty());
    std::vector<QString> faults(scripts.size());
    onTwoThreads(scripts.size(),
                 [&](std::size_t k) { faults[k] = compareWalks(scripts[k], state, dpr, allInk, limited); });
    QStringList found;
    for (const QString &f : faults) {
        if (!f.isEmpty())
            found << f;
    }
    if (!found.isEmpty())
        QFAIL(qPrintable(found.join(u'\n')));
}

void TestRasterWalk::directWalkMatchesPlainWalkAtTheEdges_data()
{
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<QRectF>("rect");  // x1, y1 to x2, y2 in twips
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");

    // A panel wider than high (4095 x 1335), so that a mix-up of the axes
    // shows; rectangles across every edge, fractional bounds, reversed ones.
    const QList<QPair<const char *, Walk>> walks{{"right", &SweepEngine::SweepRight},
                                                 {"down", &SweepEngine::SweepDown},
                                                 {"left", &SweepEngine::SweepLeft},
                                                 {"up", &SweepEngine::SweepUp}};
    const QList<QPair<const char *, QRectF>> rects{
        {"over every edge", QRectF(QPointF(-100.5, -60.25), QPointF(4300, 1500))},
        {"fractional inside", QRectF(QPointF(7.5, 3.75), QPointF(2001.25, 1000.5))},
        {"wholly off", QRectF(QPointF(-900, 1400), QPointF(-10, 2000))},
        // Within a pixel of an edge, where only rounding down keeps the
        // points off the panel.
        {"just above", QRectF(QPointF(100, -14), QPointF(200, -1))},
        {"just left", QRectF(QPointF(-14, 100), QPointF(-1, 200))},
        {"reversed across", QRectF(QPointF(3000, 1200), QPointF(100, 100))},
    };
    // Strides below a device pixel, and wider than one on both axes.
    for (const qreal dpr : {1.0, 1.5, 2.0})
        for (const auto &[walkName, walk] : walks)
            for (const auto &[rectName, rect] : rects)
                for (const auto &[sweep, scan] : {QPair<int, int>{5, 3}, QPair<int, int>{26, 20}})
                    QTest::addRow("%s, %s, %gx, %d/%d", walkName, rectName, dpr, sweep, scan)
                        << walk << rect << dpr << sweep << scan;
}

void TestRasterWalk::directWalkMatchesPlainWalkAtTheEdges()
{
    QFETCH(Walk, walk);
    QFETCH(QRectF, rect);
    QFETCH(qreal, dpr);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);

    const Strides state{static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride)};
    const auto sweptPicture = [&](PixelSurface &surface, Panel &panel, qint64 &probes) {
        panel.setBackgroundColour(StrokeInk);
        panel.clear();
        SweepEngine engine(surface, state);
        ColumnRecorder counter(panel);
        engine.setProbeObserver(&counter);
        (engine.*walk)(rect.left(), rect.top(), rect.right(), rect.bottom());
        probes = counter.probes;
        return panel.image().copy();
    };
    WatchedPanel panel(QSizeF(4095, 1335), dpr);
    PlainView plainView(panel);
    qint64 directProbes = 0;
    qint64 plainProbes = 0;
    const QImage direct = sweptPicture(panel, panel, directProbes);
    QCOMPARE(panel.reads, qint64(0));
    const QImage plain = sweptPicture(plainView, panel, plainProbes);
    QVERIFY(panel.reads >= plainProbes);
    QCOMPARE(directProbes, plainProbes);
    QVERIFY(direct == plain);
}

void TestRasterWalk::wideStridesLeaveNoInkBetweenProbes_data()
{
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("sweepStride");
    QTest::addColumn<int>("scanStride");

    const QList<QPair<const char *, Walk>> walks{{"right", &SweepEngine::SweepRight},
                                                 {"down", &SweepEngine::SweepDown},
                                                 {"left", &SweepEngine::SweepLeft},
                                                 {"up", &SweepEngine::SweepUp}};
    // The fastest speed's strides at ratio 2 (1.7 and 0.9 device pixels),
    // and strides of several pixels on both axes.
    for (const qreal dpr : {1.5, 2.0})
        for (const auto &[walkName, walk] : walks)
            for (const auto &[sweep, scan] : {QPair<int, int>{13, 7}, QPair<int, int>{40, 31}})
                QTest::addRow("%s, %gx, %d/%d", walkName, dpr, sweep, scan) << walk << dpr << sweep << scan;
}

// On a panel of nothing but ink, a sweep whose strides step over device
// pixels recolours every pixel of its rectangle but those within a stride of
// its far edges, and nothing outside it; the observer hears of one probe per
// grid point, however many pixels each one stands for.
void TestRasterWalk::wideStridesLeaveNoInkBetweenProbes()
{
    QFETCH(Walk, walk);
    QFETCH(qreal, dpr);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);

    const int x1 = 301;
    const int y1 = 207;
    const int x2 = 2903;
    const int y2 = 1106;
    const bool outerIsX = walk == &SweepEngine::SweepRight || walk == &SweepEngine::SweepLeft;
    const int strideX = outerIsX ? sweepStride : scanStride;
    const int strideY = outerIsX ? scanStride : sweepStride;
    const qint64 gridPoints = qint64((x2 - x1) / strideX + 1) * ((y2 - y1) / strideY + 1);

    const Strides state{static_cast<qint16>(sweepStride), static_cast<qint16>(scanStride)};
    WatchedPanel panel(QSizeF(4095, 1335), dpr);
    PlainView plainView(panel);
    for (PixelSurface *surface : {static_cast<PixelSurface *>(&panel), static_cast<PixelSurface *>(&plainView)}) {
        panel.setBackgroundColour(StrokeInk);
        panel.clear();
        SweepEngine engine(*surface, state);
        ColumnRecorder counter(panel);
        engine.setProbeObserver(&counter);
        (engine.*walk)(x1, y1, x2, y2);
        QCOMPARE(counter.probes, gridPoints);

        // Each pixel judged by its extent in twips.
        const QImage picture = panel.image();
        const double twipsPerPixel = 15.0 / dpr;
        qint64 leftInside = 0;
        qint64 sweptOutside = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const double left = x * twipsPerPixel;
                const double top = y * twipsPerPixel;
                const double right = left + twipsPerPixel;
                const double bottom = top + twipsPerPixel;
                const bool ink = (picture.pixel(x, y) & 0xFFFFFFu) == static_cast<QRgb>(StrokeInk);
                const bool inside = left >= x1 + strideX && right <= x2 - strideX && top >= y1 + strideY
                                    && bottom <= y2 - strideY;
                const bool outside = right <= x1 || left > x2 || bottom <= y1 || top > y2;
                leftInside += inside && ink;
                sweptOutside += outside && !ink;
            }
        }
        QCOMPARE(leftInside, qint64(0));
        QCOMPARE(sweptOutside, qint64(0));
    }
}

QTEST_MAIN(TestRasterWalk)
#include "test_raster_walk.moc"
