// What the stroke data costs: the first lookup, which opens the embedded data
// and checks its index, and every later lookup of a character's strokes and
// reading.
//
// Figures: "first lookup" is printed once, before the benchmarks, for the very
// first StrokeLibrary::builtIn().find() of the process (run the program a few
// times to see its spread). The benchmarks then give the time of one later
// lookup, cycling through the 441 lesson characters, and of the whole set
// ("all_lesson_characters", time per 441 lookups).

#include "LessonCatalogue.h"
#include "StrokeLibrary.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tulvane;

namespace {

std::vector<char32_t> lessonCharacters()
{
    std::vector<char32_t> result;
    for (const QString &chars : LessonCatalogue::lessonChars()) {
        for (const uint c : chars.toUcs4())
            result.push_back(c);
    }
    return result;
}

// One lookup a round, cycling through the lesson characters.
void lookups(benchmark::State &state, const std::function<void(char32_t)> &lookup)
{
    const auto characters = lessonCharacters();
    std::size_t i = 0;
    for (auto _ : state) {
        lookup(characters[i]);
        i = (i + 1) % characters.size();
    }
}
BENCHMARK_CAPTURE(lookups, find, [](char32_t c) { benchmark::DoNotOptimize(StrokeLibrary::builtIn().find(c)); });
BENCHMARK_CAPTURE(lookups, defaultReading,
                  [](char32_t c) { benchmark::DoNotOptimize(StrokeLibrary::builtIn().defaultReading(c)); });
BENCHMARK_CAPTURE(lookups, contains, [](char32_t c) { benchmark::DoNotOptimize(StrokeLibrary::builtIn().contains(c)); });

void all_lesson_characters(benchmark::State &state)
{
    const auto characters = lessonCharacters();
    for (auto _ : state) {
        for (const char32_t c : characters)
            benchmark::DoNotOptimize(StrokeLibrary::builtIn().find(c));
    }
}
BENCHMARK(all_lesson_characters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto first = StrokeLibrary::builtIn().find(U'我');
    const auto firstDone = Clock::now();
    const auto second = StrokeLibrary::builtIn().find(U'山');
    const auto secondDone = Clock::now();
    const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::printf("first lookup (opens the data): %.1f us, %zu strokes\n", micros(firstDone - start),
                first ? first->strokes.size() : 0);
    std::printf("second lookup: %.1f us, %zu strokes\n", micros(secondDone - firstDone),
                second ? second->strokes.size() : 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
