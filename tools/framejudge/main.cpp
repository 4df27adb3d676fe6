// Judges the writing of characters from their frames alone (FrameJudge.h):
// plays each character as the exports play it, or reads a folder of frames
// written by `tulvane --frames`, and prints per stroke how far it was
// written before the next one passed a tenth and how much of it turned blue
// before it began.
//
//   tulvane-framejudge [--size N] [--speed 快速] [--jobs N] [--worst N] [--data] (--all | --lessons | CHARACTERS)
//   tulvane-framejudge --folder DIR CHARACTER

#include "FrameJudge.h"

#include "CharacterAnimation.h"
#include "CharacterRecords.h"
#include "LessonCatalogue.h"
#include "SpeedOptions.h"
#include "StrokeLibrary.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Judged {
    char32_t character = 0;
    bool script = false;  // written by a built-in script's sweeps
    std::optional<framejudge::Verdict> verdict;
};

QString glyphOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

QString percent(double share)
{
    return QString::number(share * 100, 'f', 1) + u'%';
}

void printStrokes(QTextStream &out, const Judged &judged)
{
    out << glyphOf(judged.character);
    if (!judged.verdict) {
        out << "\tcannot be judged\n";
        return;
    }
    const framejudge::Verdict &v = *judged.verdict;
    out << u"\tfit %1 px/unit, overlap %2, %3 frames\n"_s.arg(v.fit.scale, 0, 'f', 4).arg(percent(v.fit.overlap)).arg(v.frames);
    for (std::size_t i = 0; i < v.strokes.size(); ++i) {
        const auto &s = v.strokes[i];
        out << u"  stroke %1\texclusive %2\tdone %3\tearly %4\n"_s.arg(i + 1)
                   .arg(s.exclusive)
                   .arg(s.done ? percent(*s.done) : u"-"_s)
                   .arg(s.early ? percent(*s.early) : u"-"_s);
    }
}

void printSummary(QTextStream &out, const std::vector<Judged> &all, int worst, const QString &title)
{
    std::vector<const Judged *> judged;
    int unjudged = 0;
    for (const Judged &j : all) {
        if (j.verdict)
            judged.push_back(&j);
        else
            ++unjudged;
    }
    int strokes = 0, shortStrokes = 0, earlyStrokes = 0, shortCharacters = 0, earlyCharacters = 0, noExclusive = 0;
    for (const Judged *j : judged) {
        strokes += static_cast<int>(j->verdict->strokes.size());
        shortStrokes += j->verdict->shortStrokes();
        earlyStrokes += j->verdict->earlyStrokes();
        shortCharacters += j->verdict->shortStrokes() > 0;
        earlyCharacters += j->verdict->earlyStrokes() > 0;
        for (const auto &s : j->verdict->strokes)
            noExclusive += s.exclusive == 0;
    }
    out << u"== %1: %2 characters judged, %3 not; %4 strokes, %5 without exclusive pixels\n"_s.arg(title)
               .arg(judged.size())
               .arg(unjudged)
               .arg(strokes)
               .arg(noExclusive);
    out << u"short (< 95% done when the next passes a tenth): %1 strokes in %2 characters\n"_s.arg(shortStrokes).arg(shortCharacters);
    out << u"early (> 2% blue before the stroke began): %1 strokes in %2 characters\n"_s.arg(earlyStrokes).arg(earlyCharacters);

    const std::vector<double> doneEdges{1.0, 0.99, 0.95, 0.90, 0.75, 0.5, 0.0};
    out << "least done stroke per character:";
    for (std::size_t k = 0; k < doneEdges.size(); ++k) {
        const double high = k == 0 ? 2.0 : doneEdges[k - 1];
        const auto n = std::count_if(judged.begin(), judged.end(), [&](const Judged *j) {
            const double d = j->verdict->leastDone();
            return d >= doneEdges[k] && d < high;
        });
        out << (k == 0 ? u" 100%: "_s : u", ≥"_s + QString::number(doneEdges[k] * 100) + u"%: "_s) << n;
    }
    out << "\nmost early stroke per character:";
    const std::vector<double> earlyEdges{0.0, 0.005, 0.02, 0.05, 0.2, 1.0};
    for (std::size_t k = 0; k < earlyEdges.size(); ++k) {
        const double low = k == 0 ? -1.0 : earlyEdges[k - 1];
        const auto n = std::count_if(judged.begin(), judged.end(), [&](const Judged *j) {
            const double e = j->verdict->mostEarly();
            return e > low && e <= earlyEdges[k];
        });
        out << (k == 0 ? u" 0%: "_s : u", ≤"_s + QString::number(earlyEdges[k] * 100) + u"%: "_s) << n;
    }
    out << '\n';

    auto byDone = judged;
    std::stable_sort(byDone.begin(), byDone.end(), [](const Judged *a, const Judged *b) {
        return a->verdict->leastDone() < b->verdict->leastDone();
    });
    out << u"worst %1 by least done:"_s.arg(worst);
    for (int k = 0; k < worst && k < static_cast<int>(byDone.size()); ++k) {
        const auto &v = *byDone[static_cast<std::size_t>(k)]->verdict;
        int stroke = 0;
        for (std::size_t i = 0; i < v.strokes.size(); ++i) {
            if (v.strokes[i].done && *v.strokes[i].done == v.leastDone())
                stroke = static_cast<int>(i) + 1;
        }
        out << ' ' << glyphOf(byDone[static_cast<std::size_t>(k)]->character) << u"(%1:%2)"_s.arg(stroke).arg(percent(v.leastDone()));
    }
    auto byEarly = judged;
    std::stable_sort(byEarly.begin(), byEarly.end(), [](const Judged *a, const Judged *b) {
        return a->verdict->mostEarly() > b->verdict->mostEarly();
    });
    out << u"\nworst %1 by most early:"_s.arg(worst);
    for (int k = 0; k < worst && k < static_cast<int>(byEarly.size()); ++k) {
        const auto &v = *byEarly[static_cast<std::size_t>(k)]->verdict;
        int stroke = 0;
        for (std::size_t i = 0; i < v.strokes.size(); ++i) {
            if (v.strokes[i].early && *v.strokes[i].early == v.mostEarly())
                stroke = static_cast<int>(i) + 1;
        }
        out << ' ' << glyphOf(byEarly[static_cast<std::size_t>(k)]->character) << u"(%1:%2)"_s.arg(stroke).arg(percent(v.mostEarly()));
    }
    double leastOverlap = 1;
    for (const Judged *j : judged)
        leastOverlap = std::min(leastOverlap, j->verdict->fit.overlap);
    out << u"\nleast overlap of the fitted outlines with the finished ink: %1\n"_s.arg(percent(leastOverlap));
}

int fail(const QString &message)
{
    QTextStream(stderr) << "tulvane-framejudge: " << message << '\n';
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TULVANE_FONTCONFIG_WITH_FONT
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", TULVANE_FONTCONFIG_WITH_FONT);
#endif
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Judges the writing of characters from their frames."_s);
    parser.addHelpOption();
    const QCommandLineOption size(u"size"_s, u"Frame size in pixels (273: device pixel ratio 1)."_s, u"pixels"_s, u"273"_s);
    const QCommandLineOption speed(u"speed"_s, u"Speed option name."_s, u"name"_s, u"中速"_s);
    const QCommandLineOption jobs(u"jobs"_s, u"Characters judged at once."_s, u"n"_s, u"2"_s);
    const QCommandLineOption worst(u"worst"_s, u"How many of the worst characters to name."_s, u"n"_s, u"20"_s);
    const QCommandLineOption everything(u"all"_s, u"Every character of the stroke data."_s);
    const QCommandLineOption lessons(u"lessons"_s, u"The lesson characters."_s);
    const QCommandLineOption data(u"data"_s, u"Write the built-in scripts' characters from the data too."_s);
    const QCommandLineOption folder(u"folder"_s, u"Judge the frames in this folder instead."_s, u"dir"_s);
    parser.addOptions({size, speed, jobs, worst, everything, lessons, data, folder});
    parser.addPositionalArgument(u"characters"_s, u"Characters to judge."_s);
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(u"help"_s)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }

    std::vector<char32_t> characters;
    if (parser.isSet(everything))
        characters = tulvane::StrokeLibrary::builtIn().characters();
    else if (parser.isSet(lessons))
        characters = tulvane::LessonCatalogue::distinctCharacters();
    for (const char32_t c : parser.positionalArguments().join(QString()).toUcs4())
        characters.push_back(c);
    if (characters.empty())
        return fail(u"no characters given"_s);
    QTextStream out(stdout);

    if (parser.isSet(folder)) {
        const auto strokes = tulvane::StrokeLibrary::builtIn().find(characters.front());
        if (!strokes)
            return fail(u"no stroke data for %1"_s.arg(glyphOf(characters.front())));
        framejudge::FrameJudge judge(framejudge::dataStrokes(*strokes));
        const QDir dir(parser.value(folder));
        const QStringList names = dir.entryList({u"*.png"_s}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QImage frame(dir.filePath(name));
            if (frame.isNull())
                return fail(u"cannot read %1"_s.arg(dir.filePath(name)));
            judge.addFrame(frame);
        }
        const Judged judged{characters.front(), false, judge.finish()};
        printStrokes(out, judged);
        return judged.verdict ? 0 : 1;
    }

    tulvane::AnimationSettings settings;
    settings.size = parser.value(size).toInt();
    bool known = false;
    for (const tulvane::SpeedOption &option : tulvane::SpeedOptions) {
        if (QString::fromUtf16(option.name) == parser.value(speed)) {
            settings.sweepStride = option.strides.sweep;
            settings.scanStride = option.strides.scan;
            known = true;
        }
    }
    if (!known)
        return fail(u"unknown speed %1"_s.arg(parser.value(speed)));
    const bool fromData = parser.isSet(data);

    std::vector<Judged> results(characters.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < characters.size(); k = next++) {
            const char32_t c = characters[k];
            results[k].character = c;
            const auto strokes = tulvane::StrokeLibrary::builtIn().find(c);
            auto record = fromData ? tulvane::CharacterRecords::fromStrokeData(c) : tulvane::CharacterRecords::forCharacter(c);
            if (!strokes || !record)
                continue;
            results[k].script = !record->Sweeps.empty();
            framejudge::FrameJudge judge(framejudge::dataStrokes(*strokes));
            tulvane::CharacterAnimation::play(*record, settings, [&](const QImage &frame, int, const QRect &) {
                judge.addFrame(frame);
                return true;
            });
            results[k].verdict = judge.finish();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, parser.value(jobs).toInt()); ++t)
        threads.emplace_back(work);
    for (std::thread &thread : threads)
        thread.join();

    if (results.size() <= 8) {
        for (const Judged &j : results)
            printStrokes(out, j);
    }
    std::vector<Judged> written, scripted;
    for (const Judged &j : results)
        (j.script ? scripted : written).push_back(j);
    out << u"size %1, speed %2\n"_s.arg(settings.size).arg(parser.value(speed));
    printSummary(out, written, parser.value(worst).toInt(), u"written along the stroke data"_s);
    if (!scripted.empty())
        printSummary(out, scripted, parser.value(worst).toInt(), u"written by built-in scripts"_s);
    return 0;
}
