// A program that writes results into a progress file, for the tests that
// kill it or run two at once: progress_writer FILE PUPIL GLYPH COUNT writes
// COUNT results (0: until killed) for the pupil, and prints the number
// written after each one is committed. Result n (from 1) of a run has three
// strokes with n % 4 wrong strokes on the second, began n seconds after
// 2026-03-02 08:00 UTC and took n milliseconds.

#include "ProgressStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5)
        return 2;
    tulvane::ProgressStore store(arguments[1]);
    if (!store.isSaving()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
        return 1;
    }
    const int count = arguments[4].toInt();
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    for (int n = 1; count == 0 || n <= count; ++n) {
        tulvane::CharacterResult result;
        result.glyph = arguments[3];
        result.mode = tulvane::LearningMode::Dictation;
        result.startedAt = start.addSecs(n);
        result.duration = std::chrono::milliseconds(n);
        result.mistakesPerStroke = {0, n % 4, 0};
        if (!store.record(arguments[2], result)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
