// Probe throughput of the sweep primitives on the real canvas panel, next to
// plain loops over raw pixel memory that do the same read-compare-write, so
// the cost of the engine's per-probe work shows against the memory limit.
//
// Figures: "probes" is a rate (probes per second); time per iteration is one
// full sweep, or every sweep of one character.

#include "Palette.h"
#include "Panel.h"
#include "ScriptCatalogue.h"
#include "SpeedOptions.h"
#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace tulvane;

namespace {

// The writing canvas: 4095 twips square at one device pixel per 15 twips.
constexpr double CanvasTwips = 4095;

Strides stridesOf(const benchmark::State &state)
{
    return Strides{static_cast<qint16>(state.range(0)), static_cast<qint16>(state.range(1))};
}

void inkAll(Panel &panel)
{
    panel.setBackgroundColour(StrokeInk);
    panel.clear();
}

// How many probes a sweep makes, counted once outside the timed loop so the
// timed runs carry no observer.
class ProbeCounter : public ProbeObserver {
public:
    std::int64_t count = 0;
    void probed(qint64 n) override { count += n; }
};

template <typename Walk>
std::int64_t countProbes(Strides shared, Walk walk)
{
    Panel panel(QSizeF(CanvasTwips, CanvasTwips));
    SweepEngine engine(panel, shared);
    ProbeCounter counter;
    engine.setProbeObserver(&counter);
    walk(engine);
    return counter.count;
}

void sweepWholeCanvas(SweepEngine &engine)
{
    engine.SweepRight(0, 0, CanvasTwips, CanvasTwips);
}

// (a) SweepRight over the whole canvas, all stroke ink, so every first probe
// of a pixel also writes. The canvas is re-inked outside the timing.
void BM_PanelSweepRight(benchmark::State &state)
{
    const Strides shared = stridesOf(state);
    const std::int64_t probes = countProbes(shared, sweepWholeCanvas);

    Panel panel(QSizeF(CanvasTwips, CanvasTwips));
    SweepEngine engine(panel, shared);
    for (auto _ : state) {
        state.PauseTiming();
        inkAll(panel);
        state.ResumeTiming();
        sweepWholeCanvas(engine);
        benchmark::DoNotOptimize(panel.image().constBits());
    }
    state.counters["probes"] = benchmark::Counter(static_cast<double>(probes * state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["probes/sweep"] = static_cast<double>(probes);
}
BENCHMARK(BM_PanelSweepRight)->Args({1, 1})->Args({6, 4})->Unit(benchmark::kMillisecond);

// (b) Every built-in character's sweeps, one character per iteration in
// catalogue order, on a canvas that is stroke ink everywhere (the worst case:
// a stamped glyph inks only part of it).
void BM_CatalogueCharacters(benchmark::State &state)
{
    const Strides shared = stridesOf(state);
    const auto scripts = ScriptCatalogue::all();
    std::vector<std::int64_t> probesPer;
    for (const CharacterScript &script : scripts)
        probesPer.push_back(countProbes(shared, [&script](SweepEngine &engine) { engine.run(script.Sweeps); }));

    Panel panel(QSizeF(CanvasTwips, CanvasTwips));
    SweepEngine engine(panel, shared);
    std::int64_t probes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inkAll(panel);
        state.ResumeTiming();
        engine.run(scripts[next].Sweeps);
        benchmark::DoNotOptimize(panel.image().constBits());
        probes += probesPer[next];
        next = (next + 1) % scripts.size();
    }
    std::int64_t total = 0;
    for (std::int64_t p : probesPer)
        total += p;
    state.counters["probes"] = benchmark::Counter(static_cast<double>(probes), benchmark::Counter::kIsRate);
    state.counters["probes/char"] = static_cast<double>(total) / static_cast<double>(scripts.size());
    state.counters["characters"] = static_cast<double>(scripts.size());
}
BENCHMARK(BM_CatalogueCharacters)->Args({1, 1})->Args({6, 4})->Args({13, 13})->Unit(benchmark::kMillisecond);

// The probe grid of (a) on raw pixel memory, side × side words, with the
// same twip-to-pixel mapping and the same read-compare-write: the per-probe
// work with no surface in between. Returns the number of probes.
std::int64_t rawGridSweepRight(std::uint32_t *pixels, int side, int sweepStride, int scanStride)
{
    constexpr std::uint32_t swept = 0xFF000000u | static_cast<std::uint32_t>(SweptInk);
    const double scale = 1.0 / TwipsPerPixel;
    std::int64_t n = 0;
    for (double x = 0; x <= CanvasTwips; x += sweepStride) {
        const auto ix = static_cast<std::size_t>(std::floor(x * scale));
        for (double y = 0; y <= CanvasTwips; y += scanStride) {
            const auto iy = static_cast<std::size_t>(std::floor(y * scale));
            if (ix < static_cast<std::size_t>(side) && iy < static_cast<std::size_t>(side)) {
                std::uint32_t &p = pixels[iy * static_cast<std::size_t>(side) + ix];
                if ((p & 0xFFFFFFu) == static_cast<std::uint32_t>(StrokeInk))
                    p = swept;
            }
            ++n;
        }
    }
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
    return n;
}

constexpr std::uint32_t InkWord = 0xFF000000u | static_cast<std::uint32_t>(StrokeInk);

int canvasSide()
{
    return static_cast<int>(std::lround(CanvasTwips / TwipsPerPixel));
}

// (c) The raw loop alone.
void BM_RawGridSweepRight(benchmark::State &state)
{
    const int side = canvasSide();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    std::int64_t probes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(pixels.begin(), pixels.end(), InkWord);
        state.ResumeTiming();
        probes += rawGridSweepRight(pixels.data(), side, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    }
    state.counters["probes"] = benchmark::Counter(static_cast<double>(probes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawGridSweepRight)->Args({1, 1})->Args({6, 4})->Unit(benchmark::kMillisecond);

// (a) and (c) taken in turn within every iteration, on the very same pixel
// memory (the canvas panel's image, re-inked before each), so that both see
// the same memory and the same load on a shared machine: "ratio" is the
// panel's rate over the raw loop's. The time shown is the panel's.
void BM_PanelAgainstRaw(benchmark::State &state)
{
    const Strides shared = stridesOf(state);
    const std::int64_t panelProbes = countProbes(shared, sweepWholeCanvas);
    Panel panel(QSizeF(CanvasTwips, CanvasTwips));
    SweepEngine engine(panel, shared);
    const int side = canvasSide();
    if (panel.image().width() != side || panel.image().bytesPerLine() != side * 4) {
        state.SkipWithError("the canvas image is not side x side words");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::int64_t probes = 0;
    double panelSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        inkAll(panel);
        const auto start = Clock::now();
        sweepWholeCanvas(engine);
        benchmark::DoNotOptimize(panel.image().constBits());
        const auto panelDone = Clock::now();

        // Re-inked with a plain loop: Qt's fill would leave the processor's
        // wide vector state for the raw loop to pay for, which the sweeps
        // clear themselves.
        auto *pixels = reinterpret_cast<std::uint32_t *>(panel.raster().bits);
        std::fill(pixels, pixels + static_cast<std::ptrdiff_t>(side) * side, InkWord);
        const auto rawStart = Clock::now();
        const std::int64_t rawProbes =
            rawGridSweepRight(pixels, side, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        const auto rawDone = Clock::now();
        if (rawProbes != panelProbes) {
            state.SkipWithError("the raw loop and the panel make different numbers of probes");
            return;
        }
        probes += rawProbes;
        const double panelTime = std::chrono::duration<double>(panelDone - start).count();
        panelSeconds += panelTime;
        rawSeconds += std::chrono::duration<double>(rawDone - rawStart).count();
        state.SetIterationTime(panelTime);
    }
    state.counters["panel_probes/s"] = static_cast<double>(probes) / panelSeconds;
    state.counters["raw_probes/s"] = static_cast<double>(probes) / rawSeconds;
    state.counters["ratio"] = rawSeconds / panelSeconds;
}
BENCHMARK(BM_PanelAgainstRaw)->Args({1, 1})->Args({6, 4})->UseManualTime()->Unit(benchmark::kMillisecond);

// (c) The memory limit: one read-compare-write per word over a buffer with
// one word per probe of the strides-1 sweep (4096 × 4096), in memory order.
void BM_RawBufferPass(benchmark::State &state)
{
    constexpr std::size_t side = 4096;
    std::vector<std::uint32_t> pixels(side * side);
    constexpr std::uint32_t ink = 0xFF000000u | static_cast<std::uint32_t>(StrokeInk);
    constexpr std::uint32_t swept = 0xFF000000u | static_cast<std::uint32_t>(SweptInk);

    for (auto _ : state) {
        state.PauseTiming();
        std::fill(pixels.begin(), pixels.end(), ink);
        state.ResumeTiming();
        for (std::uint32_t &p : pixels)
            if ((p & 0xFFFFFFu) == static_cast<std::uint32_t>(StrokeInk))
                p = swept;
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["probes"] = benchmark::Counter(static_cast<double>(pixels.size()) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawBufferPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Panels hold fonts, which want a GUI application (offscreen is fine).
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
