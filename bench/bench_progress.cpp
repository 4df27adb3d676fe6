// The progress file: how long one result takes to write (one transaction,
// WAL, full synchronisation, on the folder TMPDIR names), how long a pupil's
// standing takes to read back, and the file's size after 10,000 results;
// and what the board pays once that standing is held in memory: reading it
// when a pupil is chosen, then the states of fourteen tiles.

#include "ProgressStore.h"
#include "PupilProgress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// Result n: one of 440 characters of ten strokes, a mistake every third time.
CharacterResult resultNumber(int n)
{
    CharacterResult result;
    result.glyph = QString(QChar(0x4E00 + n % 440));
    result.mode = n % 2 ? LearningMode::Dictation : LearningMode::Practice;
    result.startedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).addSecs(n * 20);
    result.duration = std::chrono::milliseconds(8000 + n % 5000);
    result.mistakesPerStroke = QList<int>(10, 0);
    if (n % 3 == 0)
        result.mistakesPerStroke[n % 10] = 1;
    return result;
}

void BM_RecordResult(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(u"progress.sqlite"_s));
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.record(u"小明"_s, resultNumber(++n)));
}
BENCHMARK(BM_RecordResult)->Unit(benchmark::kMillisecond);

void BM_TenThousandResults(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"progress.sqlite"_s);
        {
            ProgressStore store(path);
            for (int n = 1; n <= 10000; ++n)
                store.record(n % 4 ? u"小明"_s : u"小红"_s, resultNumber(n));
        }
        // Closed: the WAL is checkpointed into the file and removed.
        state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024;
        state.counters["bytes_per_result"] = double(QFileInfo(path).size()) / 10000;

        ProgressStore store(path);
        const auto start = std::chrono::steady_clock::now();
        const auto progress = store.progress(u"小明"_s);
        state.counters["read_standing_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(progress.size());

        const auto loadStart = std::chrono::steady_clock::now();
        PupilProgress held(store);
        held.setPupil(u"小明"_s);
        const auto loaded = std::chrono::steady_clock::now();
        state.counters["choose_pupil_ms"] = std::chrono::duration<double, std::milli>(loaded - loadStart).count();
        int known = 0;
        for (int tile = 0; tile < 14; ++tile)
            known += held.state(QString(QChar(0x4E00 + tile * 31))) == CharacterState::Known;
        state.counters["board_states_us"] =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - loaded).count();
        benchmark::DoNotOptimize(known);
    }
}
BENCHMARK(BM_TenThousandResults)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
