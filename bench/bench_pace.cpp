// The pace of the writing as a pupil sees it: how long the strokes of the
// built-in characters take at each speed with the program's probe cost, and
// how much processor time the pause after a character uses.
//
// Figures: "probes" is the average number of probes per character; the
// manual time of the pace benchmarks is the real time of one character's
// strokes, averaged over the characters played. "pause_cpu_ms" is the
// processor time the whole process used during one pause of 2 to 3 seconds.

#include "CharacterScript.h"
#include "Demonstration.h"
#include "Pacer.h"
#include "Palette.h"
#include "Panel.h"
#include "ScriptCatalogue.h"
#include "SharedState.h"
#include "Sweeps.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <ctime>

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
    void setStopAndExitBusy(bool) override {}
    void showPositionDisplays() override {}
    void strokesStarting() override {}
    void strokesFinished() override {}
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Average probes per built-in character at the given strides.
double averageProbes(qint16 sweep, qint16 scan)
{
    SharedState shared;
    shared.SweepStride = sweep;
    shared.ScanStride = scan;
    Panel canvas(QSizeF(4095, 4095));
    CountingObserver counter;
    SweepEngine engine(canvas, shared);
    engine.setProbeObserver(&counter);
    for (const CharacterScript &script : ScriptCatalogue::all())
        engine.run(script.Sweeps);
    return static_cast<double>(counter.probes) / ScriptCatalogue::RecordCount;
}

// Real time of the paced strokes of a few characters, with a frame pushed
// every 16 ms as the window does (here to an off-screen canvas).
void BM_StrokePace(benchmark::State &state)
{
    SharedState shared;
    shared.SweepStride = static_cast<qint16>(state.range(0));
    shared.ScanStride = static_cast<qint16>(state.range(1));
    Panel canvas(QSizeF(4095, 4095));
    Pacer pacer;
    long long frames = 0;
    pacer.setFrameHandler([&frames] {
        ++frames;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SweepEngine engine(canvas, shared);
    engine.setProbeObserver(&pacer);
    // One character from each lesson keeps the run short.
    const std::array<std::pair<int, int>, 5> sample{{{1, 3}, {2, 2}, {3, 2}, {4, 3}, {5, 2}}};
    for (auto _ : state) {
        const auto start = steady_clock::now();
        for (const auto &[lesson, tile] : sample) {
            pacer.begin();
            engine.run(ScriptCatalogue::lookup(lesson, tile)->Sweeps);
            pacer.finish();
        }
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count() / sample.size());
    }
    state.counters["probes"] = averageProbes(shared.SweepStride, shared.ScanStride);
    state.counters["predicted_s"] =
        state.counters["probes"] * duration<double>(Pacer::DefaultProbeCost).count();
    state.counters["frames"] = static_cast<double>(frames) / sample.size();
}
BENCHMARK(BM_StrokePace)
    ->Args({3, 2})
    ->Args({6, 4})
    ->Args({13, 7})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One real pause of the presentation, with the timer at its real interval.
void BM_PauseCpu(benchmark::State &state)
{
    SharedState shared;
    QTimer pauseTimer;
    pauseTimer.setInterval(1000);
    QuietHost host;
    Pacer pacer(nanoseconds(0));
    QFont font(QStringLiteral("楷体_GB2312"));
    Panel canvas(QSizeF(4095, 4095)), pinyin(QSizeF(4095, 1335)), strokes(QSizeF(615, 495)),
        words(QSizeF(2535, 615)), volume(QSizeF(375, 375)), lesson(QSizeF(735, 375));
    Demonstration demo(Stage{canvas, pinyin, strokes, words, font}, Demonstration::Displays{volume, lesson}, shared,
                       pauseTimer, host, pacer);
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
