// Start-up of the program against two yardsticks: a bare Qt window
// (startup_bare_window) and the same window drawing the program's start-up
// texts on plain labels in the same family and sizes (startup_text_window),
// started in turn, several rounds each, on the display of the
// environment (run it under Xvfb). For each start it measures
// - time to first paint: from just before the process is spawned to the
//   "first-paint" stamp printed by first_paint_stamp.so, which it preloads
//   into each process (see bench/first_paint_stamp.cpp; both clocks are
//   CLOCK_MONOTONIC);
// - peak RSS up to then: the process stops itself after the stamp and is
//   killed, and wait4() gives its maximum resident set size and the CPU time
//   it used (user and system), which a busy machine disturbs less than the
//   time on the clock.
// - resident memory at the stamp by share (fonts and their caches, the text
//   libraries, Qt's libraries, the executable, heap and anonymous memory,
//   the rest), read from /proc/PID/smaps while the process is stopped, to
//   show where the difference lies.
// It prints the median and the spread of each and the ratios of the program
// to each yardstick, and the files the program has mapped at the stamp that
// the text window has not (with their resident memory in the last round).
// Both get the same environment: the build's fontconfig file that provides
// the KaiTi family, a config folder holding the agreement marker, so the
// program opens its main window at once, and a runtime folder of their own.
//
// Usage: bench_startup [rounds] [program bare-window text-window]

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Where resident memory lies, by the file mapped (or the lack of one).
enum Share { Fonts, TextLibraries, QtLibraries, Executable, Heap, Rest, ShareCount };
constexpr std::array<const char *, ShareCount> ShareNames{
    "fonts and caches", "text libraries", "Qt libraries", "the executable", "heap, anonymous", "the rest"};
using Shares = std::array<double, ShareCount>;

// Resident KiB by mapped file.
using Files = std::map<std::string, double>;

struct Start {
    double firstPaintMs;
    double cpuMs;
    double peakRssMiB;
    Shares residentMiB;
    Files files;
};

Share shareOf(const std::string &mapped, const std::string &executable)
{
    const auto has = [&mapped](std::string_view part) { return mapped.find(part) != std::string::npos; };
    if (mapped.empty() || mapped == "[heap]" || has("[anon:"))
        return Heap;
    if (mapped == executable)
        return Executable;
    if (has("/fonts/") || has("fontconfig/") || has(".ttf") || has(".ttc") || has(".otf"))
        return Fonts;
    if (has("libQt6"))
        return QtLibraries;
    for (std::string_view library : {"libfreetype", "libharfbuzz", "libfontconfig", "libicu", "libgraphite2",
                                     "libbrotli", "libexpat"}) {
        if (has(library))
            return TextLibraries;
    }
    return Rest;
}

// Resident memory of a stopped process by share, and by file, from
// /proc/PID/smaps.
Shares residentShares(pid_t pid, Files &files)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    char link[4096];
    const ssize_t length = readlink((proc + "/exe").c_str(), link, sizeof link - 1);
    const std::string executable(link, length > 0 ? static_cast<std::size_t>(length) : 0);

    Shares shares{};
    std::ifstream smaps(proc + "/smaps");
    std::string line;
    Share current = Rest;
    std::string currentFile;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double kib = 0;
            fields >> kib;
            shares[current] += kib / 1024.0;
            if (!currentFile.empty() && currentFile.front() == '/')
                files[currentFile] += kib;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode,
            // then the file, which may hold spaces.
            std::string skipped;
            for (int field = 0; field < 4; ++field)
                fields >> skipped;
            std::string mapped;
            std::getline(fields >> std::ws, mapped);
            current = shareOf(mapped, executable);
            currentFile = mapped;
        }
    }
    return shares;
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program with the given environment, waits for its stamp, kills
// it and collects its peak RSS. Nothing when it ends or fails before.
std::optional<Start> startOnce(const std::string &program, const std::vector<std::string> &environment)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    const long long spawned = monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program.c_str(), std::strerror(failed));
        return std::nullopt;
    }

    std::string text;
    long long stamp = -1;
    char buffer[256];
    while (stamp < 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = text.find("first-paint ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            stamp = std::atoll(text.c_str() + at + std::strlen("first-paint "));
    }
    close(out[0]);
    int status = 0;
    Shares resident{};
    Files files;
    if (stamp >= 0) {
        // The process stops itself right after the stamp.
        while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        if (WIFSTOPPED(status))
            resident = residentShares(pid, files);
    }
    kill(pid, SIGKILL);
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (stamp < 0) {
        std::fprintf(stderr, "bench_startup: %s ended without a first-paint stamp\n", program.c_str());
        return std::nullopt;
    }
    const auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return Start{static_cast<double>(stamp - spawned) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
                 static_cast<double>(usage.ru_maxrss) / 1024.0, resident, std::move(files)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    std::vector<double> paint;
    std::vector<double> cpu;
    std::vector<double> rss;
    std::array<std::vector<double>, ShareCount> shares;
    Files files;  // of the last round
};

void print(const char *name, const char *what, const char *unit, const std::vector<double> &values)
{
    std::printf("%-8s %-16s median %7.1f %s (%.1f to %.1f)\n", name, what, median(values), unit,
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string program = argc > 4 ? argv[2] : TULVANE_PROGRAM;
    const std::string bare = argc > 4 ? argv[3] : TULVANE_BARE_WINDOW;
    const std::string texts = argc > 4 ? argv[4] : TULVANE_TEXT_WINDOW;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_startup [rounds] [program bare-window text-window]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: no DISPLAY; run it under xvfb-run\n");
        return 2;
    }

    // The agreement was given: the marker in the config folder.
    QTemporaryDir config;
    QTemporaryDir runtime;
    if (!runtime.isValid() || !config.isValid() || !QDir(config.path()).mkpath(QStringLiteral("tulvane"))) {
        std::fprintf(stderr, "bench_startup: cannot make a config folder\n");
        return 1;
    }
    QFile marker(config.filePath(QStringLiteral("tulvane/BQXWTRV.DLL")));
    if (!marker.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_startup: cannot write the agreement marker\n");
        return 1;
    }
    marker.close();

    std::vector<std::string> environment;
    const std::vector<std::string> replaced{"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "FONTCONFIG_FILE=",
                                           "QT_QPA_PLATFORM=", "LD_PRELOAD="};
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (std::none_of(replaced.begin(), replaced.end(),
                         [&entry](const std::string &name) { return entry.rfind(name, 0) == 0; }))
            environment.push_back(entry);
    }
    environment.push_back("XDG_CONFIG_HOME=" + config.path().toStdString());
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.path().toStdString());
    environment.push_back(std::string("FONTCONFIG_FILE=") + TULVANE_FONTCONFIG_WITH_FONT);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back(std::string("LD_PRELOAD=") + TULVANE_FIRST_PAINT_STAMP);

    // One start of each first, not counted: it fills the file cache and
    // fontconfig's cache.
    Figures ofProgram;
    Figures ofBare;
    Figures ofTexts;
    for (int round = 0; round <= rounds; ++round) {
        for (const auto &[path, figures] :
             {std::pair{&program, &ofProgram}, std::pair{&bare, &ofBare}, std::pair{&texts, &ofTexts}}) {
            const std::optional<Start> start = startOnce(*path, environment);
            if (!start)
                return 1;
            if (round > 0) {
                figures->paint.push_back(start->firstPaintMs);
                figures->cpu.push_back(start->cpuMs);
                figures->rss.push_back(start->peakRssMiB);
                for (int share = 0; share < ShareCount; ++share)
                    figures->shares[share].push_back(start->residentMiB[share]);
                figures->files = start->files;
            }
        }
    }

    std::printf("%d rounds, in turn\n", rounds);
    for (const auto &[name, f] :
         {std::pair{"program", &ofProgram}, std::pair{"bare", &ofBare}, std::pair{"texts", &ofTexts}}) {
        print(name, "first paint", "ms", f->paint);
        print(name, "CPU time", "ms", f->cpu);
        print(name, "peak RSS", "MiB", f->rss);
    }
    std::printf("resident MiB at the stamp by share (medians): program, bare, texts, program - texts\n");
    for (int share = 0; share < ShareCount; ++share) {
        const double ofOne = median(ofProgram.shares[share]);
        const double ofBareOne = median(ofBare.shares[share]);
        const double ofTextsOne = median(ofTexts.shares[share]);
        std::printf("  %-18s %6.1f %6.1f %6.1f %+6.1f\n", ShareNames[share], ofOne, ofBareOne, ofTextsOne,
                    ofOne - ofTextsOne);
    }
    std::printf("files the program has mapped at the stamp and the text window has not (resident KiB):\n");
    for (const auto &[file, kib] : ofProgram.files) {
        if (!ofTexts.files.count(file))
            std::printf("  %6.0f %s\n", kib, file.c_str());
    }
    for (const auto &[name, f] : {std::pair{"bare", &ofBare}, std::pair{"texts", &ofTexts}}) {
        std::printf("ratio program/%s: first paint %.2f×, peak RSS %.2f× (CPU time to first paint %.2f×)\n", name,
                    median(ofProgram.paint) / median(f->paint), median(ofProgram.rss) / median(f->rss),
                    median(ofProgram.cpu) / median(f->cpu));
    }
    std::printf("targets against the texts: CPU time at most 1.1×, peak RSS at most 1.1×\n");
    return 0;
}
