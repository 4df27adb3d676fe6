// The pace of the writing as a pupil sees it: how long the strokes of the
// built-in characters take at each speed with the program's probe cost, and
// how much processor time the pause after a character uses.
//
// Figures, for one character of a sample that takes one from each lesson, at
// the start-up strides (6/4) and at the four speeds "慢速" (3/2), "中速" (5/3),
// "快速" (8/6) and "最快" (13/7): "probes" is the average number of probes;
// "predicted_s" what they cost at the program's probe cost; the manual time
// the real time of the paced strokes, and "ratio" real over predicted; all
// over the same characters. "catalogue_predicted_s" is the prediction for an
// average character of all 23, for comparison. "pause_cpu_ms" is the
// processor time the whole process used during one pause of 2 to 3 seconds.

#include "CharacterHub.h"
#include "CharacterScript.h"
#include "Demonstration.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "ScriptCatalogue.h"
#include "SpeedOptions.h"
#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTimer>

#include <array>
#include <chrono>
#include <ctime>
#include <vector>

using namespace tulvane;
using namespace std::chrono;

namespace {

class CountingObserver final : public ProbeObserver {
public:
    long long probes = 0;
    void probed(qint64 n) override { probes += n; }
};

class QuietHost final : public DemonstrationHost {
public:
    void strokesStarting() override {}
    void strokesFinished() override {}
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One character from each lesson keeps the timed run short.
constexpr std::array<std::pair<int, int>, 5> Sample{{{1, 3}, {2, 2}, {3, 2}, {4, 3}, {5, 2}}};

// Average probes per character of the given scripts at the given strides.
template <typename Scripts>
double averageProbes(Strides shared, const Scripts &scripts)
{
    Panel canvas(QSizeF(4095, 4095));
    CountingObserver counter;
    SweepEngine engine(canvas, shared);
    engine.setProbeObserver(&counter);
    double count = 0;
    for (const CharacterScript *script : scripts) {
        engine.run(script->Sweeps);
        ++count;
    }
    return static_cast<double>(counter.probes) / count;
}

// Real time of the paced strokes of the sample, with a frame pushed every
// frame time as the window does (here to an off-screen canvas).
void BM_StrokePace(benchmark::State &state)
{
    const Strides shared{static_cast<qint16>(state.range(0)), static_cast<qint16>(state.range(1))};
    std::vector<const CharacterScript *> sample;
    for (const auto &[lesson, tile] : Sample)
        sample.push_back(ScriptCatalogue::lookup(lesson, tile));
    std::vector<const CharacterScript *> catalogue;
    for (const CharacterScript &script : ScriptCatalogue::all())
        catalogue.push_back(&script);

    Panel canvas(QSizeF(4095, 4095));
    Pacer pacer;
    long long frames = 0;
    pacer.setFrameHandler([&frames] {
        ++frames;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SweepEngine engine(canvas, shared);
    engine.setProbeObserver(&pacer);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = steady_clock::now();
        for (const CharacterScript *script : sample) {
            pacer.begin();
            engine.run(script->Sweeps);
            pacer.finish();
        }
        const double perCharacter = duration<double>(steady_clock::now() - start).count() / sample.size();
        state.SetIterationTime(perCharacter);
        seconds += perCharacter;
    }
    const double cost = duration<double>(Pacer::DefaultProbeCost).count();
    const double probes = averageProbes(shared, sample);
    state.counters["probes"] = probes;
    state.counters["predicted_s"] = probes * cost;
    state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / (probes * cost);
    state.counters["catalogue_predicted_s"] = averageProbes(shared, catalogue) * cost;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations() * sample.size());
}
BENCHMARK(BM_StrokePace)
    ->ArgNames({"sweep", "scan"})
    ->Args({6, 4})
    ->Args({3, 2})
    ->Args({5, 3})
    ->Args({8, 6})
    ->Args({13, 7})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One real pause of the presentation, with the timer at its real interval.
void BM_PauseCpu(benchmark::State &state)
{
    const Strides shared = StartupStrides;
    Ticker pauseTimer;
    pauseTimer.setInterval(milliseconds(1000));
    QuietHost host;
    Pacer pacer(nanoseconds(0));
    CharacterHub hub;
    QFont font(QStringLiteral("楷体_GB2312"));
    Panel canvas(QSizeF(4095, 4095)), pinyin(QSizeF(4095, 1335)), strokes(QSizeF(615, 495)),
        words(QSizeF(2535, 615));
    Demonstration demo(Stage{canvas, pinyin, strokes, words, font}, shared,
                       pauseTimer, host, pacer, hub);
    double cpu = 0;
    for (auto _ : state) {
        pauseTimer.start();
        const double before = processCpuSeconds();
        const auto start = steady_clock::now();
        demo.EndDemonstration();
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        cpu = processCpuSeconds() - before;
        pauseTimer.stop();
    }
    state.counters["pause_cpu_ms"] = cpu * 1000;
}
BENCHMARK(BM_PauseCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
