// Every lesson character written along its stroke data, on the real canvas
// as the presentation stamps it: the record's stroke count is the data's,
// every stamped pixel belongs to a stroke, no pixel turns blue before its
// stroke starts, and when the last stroke ends no black pixel is left.
// Which pixels are a stroke's is told by the frame judge, from the data's
// outlines fitted to the finished character, not by the pen's own map.

#include "CharacterRecords.h"
#include "FrameJudge.h"
#include "LessonCatalogue.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "StrokeLibrary.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"
#include "TwoThreads.h"
#include "WholeSet.h"
#include "WindowPanels.h"

#include <QGuiApplication>
#include <QTest>

#include <vector>

using namespace tulvane;

namespace {

struct InkPixel {
    QPoint device;
    int stroke;
};

int colourAt(const QImage &image, QPoint p)
{
    return static_cast<int>(reinterpret_cast<const QRgb *>(image.constScanLine(p.y()))[p.x()] & 0xFFFFFFu);
}

// The faults of one character at one device pixel ratio; empty when there
// are none. Stops at the first fault.
QString faultOf(char32_t c, double ratio)
{
    const QString glyph = QString::fromUcs4(&c, 1);
    const auto fault = [&](const QString &what) { return glyph + QStringLiteral(": ") + what; };
    const auto strokes = StrokeLibrary::builtIn().find(c);
    if (!strokes)
        return fault(QStringLiteral("no stroke data"));
    const int strokeCount = static_cast<int>(strokes->strokes.size());

    // What a tile or the query writes shows the data's stroke count,
    // the 23 built-in scripts included.
    const std::optional<CharacterScript> shown = CharacterRecords::forCharacter(c);
    if (!shown)
        return fault(QStringLiteral("no record"));
    if (int(shown->StrokeCount) != strokeCount)
        return fault(QStringLiteral("the record counts %1 strokes, the data %2").arg(shown->StrokeCount).arg(strokeCount));

    // The exact strokes: the record made from the data, stamped as the
    // presentation stamps it.
    const std::optional<CharacterScript> record = CharacterRecords::fromStrokeData(c);
    if (!(record && record->Sweeps.empty() && record->Strokes))
        return fault(QStringLiteral("no record from the stroke data"));
    WindowPanels<> panels(ratio);
    PresentBeforeStrokes(panels.stage, *record);
    const QImage &canvas = panels.canvas.image();
    const StrokePixelMap map(*record->Strokes, glyphPlacement(*record), canvas);
    if (map.strokeCount() != strokeCount)
        return fault(QStringLiteral("the map has %1 strokes").arg(map.strokeCount()));

    std::vector<InkPixel> ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (colourAt(canvas, QPoint(x, y)) != StrokeInk)
                continue;
            const int stroke = map.strokeAt(QPoint(x, y));
            if (stroke < 0 || stroke >= strokeCount)
                return fault(QStringLiteral("ink at %1,%2 belongs to no stroke").arg(x).arg(y));
            ink.push_back({QPoint(x, y), stroke});
        }
    }
    if (!(ink.size() > 500 * ratio * ratio))
        return fault(QStringLiteral("only %1 ink pixels").arg(ink.size()));
    if (map.inkPixelCount() != static_cast<int>(ink.size()))
        return fault(QStringLiteral("the map counts %1 ink pixels, the canvas %2").arg(map.inkPixelCount()).arg(ink.size()));

    // Each stroke's own pixels, from the data's outlines laid on the
    // stamped and the finished character.
    WindowPanels<> finished(ratio);
    PresentAfterStrokes(finished.stage, *record);
    framejudge::FrameJudge judge(framejudge::dataStrokes(*strokes));
    judge.addFrame(canvas);
    judge.addFrame(finished.canvas.image());
    const std::optional<framejudge::Layout> layout = judge.layout();
    if (!(layout && layout->fit.overlap > 0.95))
        return fault(QStringLiteral("the outlines do not fit the finished character"));
    if (int(layout->exclusive.size()) != strokeCount)
        return fault(QStringLiteral("the judge finds %1 strokes").arg(layout->exclusive.size()));

    // Just before each stroke starts (and at the very end), the pixels of
    // the strokes before it are blue and those of the others black.
    StrokePen pen(map, panels.canvas, PenPace::forStrides(5, 3));
    for (int next = 0; next <= strokeCount; ++next) {
        if (next < strokeCount) {
            const StrokePen::Duration start = pen.strokeStart(next);
            if (start > StrokePen::Duration{0})
                pen.advanceTo(start - StrokePen::Duration{1});
        } else {
            pen.advanceTo(pen.duration());
        }
        for (int stroke = 0; stroke < strokeCount; ++stroke) {
            const int expected = stroke < next ? SweptInk : StrokeInk;
            for (const QPoint device : layout->exclusive[std::size_t(stroke)]) {
                if (colourAt(canvas, device) != expected)
                    return fault(QStringLiteral("a pixel of stroke %1 is %2 before stroke %3")
                                     .arg(stroke + 1)
                                     .arg(expected == SweptInk ? QStringLiteral("black") : QStringLiteral("blue"))
                                     .arg(next + 1));
            }
        }
    }
    if (!pen.finished())
        return fault(QStringLiteral("the pen has not finished"));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (colourAt(canvas, QPoint(x, y)) == StrokeInk)
                return fault(QStringLiteral("ink left black at the end"));
        }
    }
    return {};
}

} // namespace

class TestExactStrokes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyLessonCharacter_data();
    void everyLessonCharacter();
};

void TestExactStrokes::everyLessonCharacter_data()
{
    // Quarters of the 440 characters, so that each row stays well inside
    // the test function time limit in the sanitizer build.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");  // one past the last
    for (const double ratio : {1.0, 2.0}) {
        for (int quarter = 0; quarter < 4; ++quarter)
            QTest::addRow("device pixel ratio %g, quarter %d", ratio, quarter + 1) << ratio << quarter * 110 << (quarter + 1) * 110;
    }
}

// The characters of a row are checked on two threads, one per core.
void TestExactStrokes::everyLessonCharacter()
{
    QFETCH(double, ratio);
    QFETCH(int, from);
    QFETCH(int, to);
    const std::vector<char32_t> characters = LessonCatalogue::distinctCharacters();
    QCOMPARE(characters.size(), std::size_t(440));
    const std::size_t step = wholeSetStep();
    std::vector<QString> faults((std::size_t(to - from) + step - 1) / step);
    onTwoThreads(faults.size(),
                 [&](std::size_t k) { faults[k] = faultOf(characters[std::size_t(from) + k * step], ratio); });
    QStringList found;
    for (const QString &f : faults) {
        if (!f.isEmpty())
            found << f;
    }
    if (!found.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 faults:\n").arg(found.size()) + found.mid(0, 40).join(u'\n')));
}

QTEST_MAIN(TestExactStrokes)
#include "test_exact_strokes.moc"
