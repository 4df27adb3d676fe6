// What the export commands cost: the real program run as a child process,
// several rounds each, with the CPU time it used (user and system, from
// wait4()), its peak RSS and the size of what it wrote, for
// - --sheet 第2册 (the larger volume, 301 characters);
// - --sheet of the most characters a sheet takes (MostSheetCharacters);
// - --gif 我 --size 1024;
// - --frames 我 (256 pixels, 中速) into a new folder.
// It prints the median and the range of each. Targets: the volume's sheet
// in at most 1 s of CPU, the GIF in at most 0.2 s. Measure a release build.
//
// Usage: bench_exports [rounds] [program]

#include "LessonCatalogue.h"
#include "SheetSubject.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

struct Run {
    double cpuS = 0;
    double peakRssMiB = 0;
    double outputKiB = 0;
};

qint64 sizeOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    for (QDirIterator it(path, QDir::Files | QDir::Hidden); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

bool runOnce(const std::string &program, const std::vector<std::string> &arguments, const QString &output, Run &run)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.cpuS = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakRssMiB = double(usage.ru_maxrss) / 1024.0;
    run.outputKiB = double(sizeOf(output)) / 1024.0;
    return true;
}

void printFigure(const char *name, std::vector<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-10s median %9.2f %-3s  range %.2f–%.2f\n", name, values[values.size() / 2], unit, values.front(),
                values.back());
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = argc > 2 ? argv[2] : TULVANE_PROGRAM;
    const QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // The most characters a sheet takes, from the lessons in order, repeated.
    QString most;
    for (int lesson = 1; most.size() < tulvane::MostSheetCharacters; lesson = lesson % tulvane::LessonCatalogue::LessonCount + 1)
        most += tulvane::LessonCatalogue::chars(lesson);
    most.truncate(tulvane::MostSheetCharacters);  // the lesson characters are all in the BMP

    struct Case {
        const char *title;
        std::vector<std::string> arguments;
        QString output;
    };
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString gif = dir.filePath(QStringLiteral("wo.gif"));
    const QString frames = dir.filePath(QStringLiteral("frames"));
    const std::vector<Case> cases = {
        {"--sheet 第2册 (target: CPU at most 1 s)", {"--sheet", "第2册", "-o", pdf.toStdString()}, pdf},
        {"--sheet of the most characters", {"--sheet", most.toStdString(), "-o", pdf.toStdString()}, pdf},
        {"--gif 我 --size 1024 (target: CPU at most 0.2 s)",
         {"--gif", "我", "--size", "1024", "-o", gif.toStdString()},
         gif},
        {"--frames 我 into a new folder", {"--frames", "我", frames.toStdString()}, frames},
    };
    std::printf("%d rounds of %s\n", rounds, program.c_str());
    for (const Case &c : cases) {
        std::vector<double> cpu, rss, size;
        for (int round = 0; round < rounds; ++round) {
            QDir(frames).removeRecursively();
            Run run;
            if (!runOnce(program, c.arguments, c.output, run)) {
                std::fprintf(stderr, "bench_exports: %s failed\n", c.title);
                return 1;
            }
            cpu.push_back(run.cpuS);
            rss.push_back(run.peakRssMiB);
            size.push_back(run.outputKiB);
        }
        std::printf("%s\n", c.title);
        printFigure("CPU", cpu, "s");
        printFigure("peak RSS", rss, "MiB");
        printFigure("output", size, "KiB");
    }
    return 0;
}
