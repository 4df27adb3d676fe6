// A plain program: every lesson reading said by the program's voice and
// heard by the tests' pitch tracker, as a table of tones heard right.
#include "LessonToneCheck.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ToneTable table = checkLessonReadings(QStringLiteral(TULVANE_SOURCE_DIR));
    if (!table.error.isEmpty()) {
        std::fprintf(stderr, "tone_table: %s\n", qPrintable(table.error));
        return 1;
    }
    std::printf("%d lesson readings, the neutral ones not judged\n%s", table.readings, qPrintable(table.text()));
    std::printf("misheard:%s\n", qPrintable(table.misheard));
    return 0;
}
