// The pen that writes along the stroke data: what it costs to get a character
// ready, and how long the writing takes.
//
// Figures printed before the benchmarks:
//  - the strokes of the 440 lesson characters: how many, and the average
//    length of their medians in data units and in twips on the canvas at 200
//    points (PenPace::BaseTwipsPerSecond is derived from it);
//  - the average and longest time of the strokes of a lesson character at
//    each speed, with the pen's pace, gaps included.
// Benchmarks: "ready" is the time from a stamped canvas to a pen that can
// start (look the character up in the stroke data, fill its outlines, give
// every ink pixel its stroke and its place along the median), cycling through
// the lesson characters, at device pixel ratio 1 and 2; it must stay well
// under one frame (16 ms). "stamp" is the glyph stamp itself, for comparison.

#include "LessonCatalogue.h"
#include "Palette.h"
#include "Panel.h"
#include "StrokeLibrary.h"
#include "StrokePen.h"
#include "StrokePixelMap.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <memory>
#include <vector>

using namespace tulvane;

namespace {

constexpr double GlyphPoints = 200;
constexpr double DataUnitsToTwips = 267.0 * 15.0 / 1024.0;  // 200 pt: 267 px to the em

QFont kaiti()
{
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPointSizeF(GlyphPoints);
    return font;
}

// A canvas with the glyph stamped on it as the presentation stamps it.
std::unique_ptr<Panel> stampedCanvas(char32_t c, double ratio)
{
    auto canvas = std::make_unique<Panel>(QSizeF(4095, 4095), ratio);
    canvas->setFont(kaiti());
    canvas->setTextColour(StrokeInk);
    canvas->setAntialiasedText(false);
    canvas->clear();
    canvas->print(QString::fromUcs4(&c, 1));
    return canvas;
}

void printFigures()
{
    const auto characters = LessonCatalogue::distinctCharacters();
    long long strokes = 0;
    double dataLength = 0;
    for (const char32_t c : characters) {
        const auto found = StrokeLibrary::builtIn().find(c);
        if (!found)
            continue;
        for (const Stroke &stroke : found->strokes) {
            ++strokes;
            for (std::size_t k = 0; k + 1 < stroke.median.size(); ++k) {
                const QPointF step = stroke.median[k + 1] - stroke.median[k];
                dataLength += std::hypot(step.x(), step.y());
            }
        }
    }
    const double average = dataLength / static_cast<double>(strokes);
    std::printf("lesson characters: %zu, strokes: %lld (%.2f a character)\n", characters.size(), strokes,
                static_cast<double>(strokes) / static_cast<double>(characters.size()));
    std::printf("average median: %.1f data units = %.0f twips at %.0f pt\n", average, average * DataUnitsToTwips,
                GlyphPoints);
    std::printf("average stroke at 中速 with the pen's pace: %.3f s\n",
                average * DataUnitsToTwips / PenPace::BaseTwipsPerSecond);

    struct Speed {
        const char *name;
        qint16 sweep;
        qint16 scan;
    };
    const Speed speeds[] = {{"慢速 3/2", 3, 2}, {"中速 5/3", 5, 3}, {"start-up 6/4", 6, 4},
                            {"快速 8/6", 8, 6}, {"最快 13/7", 13, 7}};
    for (const Speed &speed : speeds) {
        double total = 0;
        double longest = 0;
        for (const char32_t c : characters) {
            const auto found = StrokeLibrary::builtIn().find(c);
            if (!found)
                continue;
            auto canvas = stampedCanvas(c, 1.0);
            const StrokePixelMap map(*found, {QPointF(0, 0), GlyphPoints}, canvas->image());
            const StrokePen pen(map, *canvas, PenPace::forStrides(speed.sweep, speed.scan));
            const double seconds = std::chrono::duration<double>(pen.duration()).count();
            total += seconds;
            longest = std::max(longest, seconds);
        }
        std::printf("%-14s a character's strokes: %.2f s on average, %.2f s at most\n", speed.name,
                    total / static_cast<double>(characters.size()), longest);
    }
}

void ready(benchmark::State &state)
{
    const double ratio = static_cast<double>(state.range(0));
    const auto characters = LessonCatalogue::distinctCharacters();
    std::vector<std::unique_ptr<Panel>> canvases;
    for (const char32_t c : characters)
        canvases.push_back(stampedCanvas(c, ratio));
    std::size_t i = 0;
    double ink = 0;
    double nearest = 0;
    for (auto _ : state) {
        const auto strokes = StrokeLibrary::builtIn().find(characters[i]);
        const StrokePixelMap map(*strokes, {QPointF(0, 0), GlyphPoints}, canvases[i]->image());
        ink += map.inkPixelCount();
        nearest += map.nearestRulePixelCount();
        i = (i + 1) % characters.size();
    }
    // Ink pixels per character, and how many of them no outline held.
    state.counters["ink"] = benchmark::Counter(ink, benchmark::Counter::kAvgIterations);
    state.counters["nearest"] = benchmark::Counter(nearest, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ready)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void stamp(benchmark::State &state)
{
    const double ratio = static_cast<double>(state.range(0));
    const auto characters = LessonCatalogue::distinctCharacters();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stampedCanvas(characters[i], ratio));
        i = (i + 1) % characters.size();
    }
}
BENCHMARK(stamp)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    printFigures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
