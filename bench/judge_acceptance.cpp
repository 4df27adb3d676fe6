// A plain program: how the practice's stroke judge treats a six-year-old's
// mouse strokes. Every stroke of the 440 lesson characters is drawn from the
// stroke data's median as a child would draw it and submitted, in writing
// order, to a practice round; the round's first verdict on it is counted.
//
// Child-like strokes (should pass): the median as a mouse reports it (a
// point every 0.015 em), a slow wobble across the stroke (0.015-0.035 em), a
// jittery hand (±0.012 em a point), the stroke started off (moved
// 0.04-0.10 em), over- and undershoot (108-120 % and 80-92 % of its size
// about its start),
// a flick at the end (0.01-0.03 em turned back), all of them at once; and,
// judged in the child's own frame as dictation does, the whole character
// drawn at 70 % size 8 % off-centre, and at 115 % size.
// Wrong strokes (should fail): the stroke reversed, moved 0.25 em, the
// stroke before or after it, a shaky dab for a long stroke, a hook added to
// a stroke that has none (竖, 横, 横折 ...) and a hooked stroke without it.
// Each wrong stroke is drawn with a wobble, jitter and a flick at its end,
// not moved or lengthened: no child-like noise brings it nearer the right.
//
//   judge_acceptance [REPEATS]      (3 drawings of each stroke by default)
#include "LessonCatalogue.h"
#include "MedianWithoutHook.h"
#include "PracticeSession.h"
#include "StrokeLibrary.h"

#include <QLineF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

using namespace tulvane;

namespace {

constexpr double Em = 1024;
const QPointF Centre(Em / 2, 900 - Em / 2);
using Path = std::vector<QPointF>;

struct Noise {
    bool wobble = false;
    bool jitter = false;
    bool offset = false;
    bool over = false;
    bool under = false;
    bool flick = false;
};

struct Condition {
    const char *name;
    Noise noise;
    PracticeSession::Frame frame = PracticeSession::Frame::Data;
    double scale = 1;
    double offCentre = 0;  // of the em
};

const Noise All{true, true, true, true, false, true};
const Noise Mild{true, true, false, false, false, false};
const Noise Shaky{true, true, false, false, false, true};

std::mt19937 random(20261213);

double uniform(double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(random);
}

double lengthOf(const Path &path)
{
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += QLineF(path[i - 1], path[i]).length();
    return length;
}

QPointF rotated(QPointF v, double degrees)
{
    const double a = degrees * M_PI / 180;
    return {v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a)};
}

QPointF direction(QPointF v)
{
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : QPointF(1, 0);
}

// A point every `step` along the path, its end included.
Path dense(const Path &path, double step)
{
    Path out{path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QLineF segment(path[i - 1], path[i]);
        const int steps = std::max(1, static_cast<int>(segment.length() / step));
        for (int k = 1; k <= steps; ++k)
            out.push_back(segment.pointAt(static_cast<double>(k) / steps));
    }
    return out;
}

// The median drawn with the noises, as a mouse reports it, in data
// coordinates of the character as the child places it.
Path childLike(Path median, const Noise &noise, double scale, QPointF shift)
{
    if (noise.over || noise.under) {
        const double factor = noise.over ? uniform(1.08, 1.20) : uniform(0.80, 0.92);
        for (QPointF &p : median)
            p = median.front() + (p - median.front()) * factor;
    }
    if (noise.flick) {
        const QPointF way = direction(median.back() - median[median.size() - 2]);
        const double turn = uniform(120, 180) * (uniform(0, 1) < 0.5 ? -1 : 1);
        median.push_back(median.back() + rotated(way, turn) * uniform(0.01, 0.03) * Em);
    }
    Path path = dense(median, 0.005 * Em);
    if (noise.wobble) {
        const double amplitude = uniform(0.015, 0.035) * Em;
        const double cycles = uniform(0.5, 1.5);
        const double phase = uniform(0, 2 * M_PI);
        const double total = lengthOf(path);
        double walked = 0;
        Path waved;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i > 0)
                walked += QLineF(path[i - 1], path[i]).length();
            const QPointF along = direction(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
            const QPointF across(-along.y(), along.x());
            waved.push_back(path[i] + across * amplitude * std::sin(2 * M_PI * cycles * walked / total + phase));
        }
        path = waved;
    }
    // The mouse's reports: about every 0.015 em.
    Path reported;
    double since = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            since += QLineF(path[i - 1], path[i]).length();
        if (i == 0 || i + 1 == path.size() || since >= 0.015 * Em) {
            reported.push_back(path[i]);
            since = 0;
        }
    }
    const QPointF moved = noise.offset ? rotated(QPointF(uniform(0.04, 0.10) * Em, 0), uniform(0, 360)) : QPointF();
    for (QPointF &p : reported) {
        if (noise.jitter)
            p += QPointF(uniform(-0.012, 0.012) * Em, uniform(-0.012, 0.012) * Em);
        p = Centre + (p + moved - Centre) * scale + shift;
    }
    return reported;
}

// A shaky dab of 0.03-0.06 em at the stroke's start, in its direction.
Path dab(const Path &median)
{
    const QPointF way = direction(median.back() - median.front());
    return {median.front(), median.front() + way * uniform(0.03, 0.06) * Em};
}

// The median with a hook of 0.07-0.12 em added, turned back 130-160° from
// the way of its last 30 %.
Path hooked(Path median)
{
    const Path even = dense(median, 0.005 * Em);
    const QPointF way = direction(even.back() - even[even.size() * 7 / 10]);
    const double turn = uniform(130, 160) * (uniform(0, 1) < 0.5 ? -1 : 1);
    median.push_back(median.back() + rotated(way, turn) * uniform(0.07, 0.12) * Em);
    return median;
}

const char *verdictName(StrokeVerdict verdict)
{
    switch (verdict) {
    case StrokeVerdict::Accepted: return "accepted";
    case StrokeVerdict::NoStroke: return "no stroke";
    case StrokeVerdict::StartTooFar: return "start";
    case StrokeVerdict::WrongDirection: return "direction";
    case StrokeVerdict::TooShort: return "short";
    case StrokeVerdict::TooLong: return "long";
    case StrokeVerdict::OffPath: return "path";
    case StrokeVerdict::OtherStroke: return "other stroke";
    case StrokeVerdict::MissingHook: return "no hook";
    case StrokeVerdict::ExtraHook: return "extra hook";
    }
    return "?";
}

bool hookedType(StrokeType type)
{
    return strokeTypeName(type).endsWith(QStringLiteral("钩"));
}

bool hookableType(StrokeType type)
{
    switch (type) {
    case StrokeType::H:
    case StrokeType::S:
    case StrokeType::HZ:
    case StrokeType::SW:
    case StrokeType::HZW:
    case StrokeType::SZZ:
    case StrokeType::HZZZ:
        return true;
    default:
        return false;
    }
}

struct Tally {
    long passed = 0;
    long total = 0;
    void add(bool ok)
    {
        passed += ok ? 1 : 0;
        ++total;
    }
    double percent() const { return total ? 100.0 * static_cast<double>(passed) / static_cast<double>(total) : 0; }
};

std::vector<JudgedStroke> strokesOf(const CharacterStrokes &character)
{
    std::vector<JudgedStroke> strokes;
    for (const Stroke &stroke : character.strokes)
        strokes.push_back({stroke.median, stroke.type});
    return strokes;
}

} // namespace

int main(int argc, char **argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<CharacterStrokes> characters;
    QSet<QString> seen;
    for (const QString &lesson : LessonCatalogue::lessonChars()) {
        for (const uint code : lesson.toUcs4()) {
            const QString glyph = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            if (seen.contains(glyph))
                continue;
            seen.insert(glyph);
            if (auto found = StrokeLibrary::builtIn().find(code))
                characters.push_back(*found);
        }
    }
    long strokeCount = 0;
    for (const CharacterStrokes &c : characters)
        strokeCount += static_cast<long>(c.strokes.size());
    std::printf("%zu lesson characters, %ld strokes, %d drawings of each stroke per condition\n\n",
                characters.size(), strokeCount, repeats);

    using F = PracticeSession::Frame;
    const std::vector<Condition> conditions = {
        {"clean (mouse reports)", {}},
        {"wobble", {true, false, false, false, false, false}},
        {"jitter", {false, true, false, false, false, false}},
        {"start offset", {false, false, true, false, false, false}},
        {"overshoot", {false, false, false, true, false, false}},
        {"undershoot", {false, false, false, false, true, false}},
        {"flick at the end", {false, false, false, false, false, true}},
        {"all at once", All},
        {"undershoot, all at once", {true, true, true, false, true, true}},
        {"own frame: all at once", All, F::Own},
        {"own frame: 70 % size, 8 % off-centre, mild", Mild, F::Own, 0.7, 0.08},
        {"own frame: 70 % size, 8 % off-centre, all", All, F::Own, 0.7, 0.08},
        {"own frame: 115 % size, all", All, F::Own, 1.15, 0.03},
        {"data frame: 70 % size, 8 % off-centre, mild", Mild, F::Data, 0.7, 0.08},
    };

    std::printf("Child-like strokes accepted (first verdict)\n");
    Tally overall;
    Tally owned;
    std::map<QString, Tally> byType;
    std::map<QString, Tally> dots;  // 点 under each condition
    std::map<StrokeVerdict, long> reasons;
    for (const Condition &condition : conditions) {
        Tally tally;
        std::map<StrokeVerdict, long> why;
        for (int r = 0; r < repeats; ++r) {
            for (const CharacterStrokes &character : characters) {
                const QPointF shift = rotated(QPointF(condition.offCentre * Em, 0), uniform(0, 360));
                PracticeSession session(strokesOf(character), condition.frame);
                for (const Stroke &stroke : character.strokes) {
                    const Path drawn = childLike(stroke.median, condition.noise, condition.scale, shift);
                    const bool ok = session.submit(drawn) == PracticeSession::Outcome::Accepted;
                    tally.add(ok);
                    if (condition.scale == 1.0 || condition.frame == F::Own) {
                        (condition.frame == F::Own ? owned : overall).add(ok);
                        byType[strokeTypeName(stroke.type)].add(ok);
                    }
                    if (stroke.type == StrokeType::D)
                        dots[QString::fromUtf8(condition.name)].add(ok);
                    if (!ok) {
                        ++reasons[session.lastVerdict()];
                        ++why[session.lastVerdict()];
                        // Carry on as the child would after the hint.
                        while (!session.finished() && session.current() <= static_cast<int>(&stroke - &character.strokes.front()))
                            session.writeDue();
                    }
                }
            }
        }
        std::printf("  %-46s %6.2f %%  (%ld of %ld)", condition.name, tally.percent(), tally.passed, tally.total);
        for (const auto &[verdict, count] : why)
            std::printf("  %s %ld", verdictName(verdict), count);
        std::printf("\n");
    }
    std::printf("  %-46s %6.2f %%\n", "overall, data frame at full size", overall.percent());
    std::printf("  %-46s %6.2f %%\n", "overall, own frame", owned.percent());

    std::printf("\n点 accepted, per condition\n");
    for (const Condition &condition : conditions)
        std::printf("  %-46s %6.2f %%\n", condition.name, dots[QString::fromUtf8(condition.name)].percent());

    std::printf("\nChild-like strokes accepted per stroke type (full size and own frame)\n");
    for (const auto &[name, tally] : byType)
        std::printf("  %-8s %6.2f %%  (%ld)\n", qPrintable(name.isEmpty() ? QStringLiteral("(none)") : name),
                    tally.percent(), tally.total);
    std::printf("\nWhat rejected them, over every condition\n");
    long rejected = 0;
    for (const auto &[verdict, count] : reasons)
        rejected += count;
    for (const auto &[verdict, count] : reasons)
        std::printf("  %-14s %5.1f %%\n", verdictName(verdict), 100.0 * static_cast<double>(count) / static_cast<double>(rejected));

    // Wrong strokes: the strokes before the one due drawn right, then the
    // wrong one in its place.
    enum Wrong { Reversed, Moved, Before, After, Dab, HookAdded, HookLeftOut, FirstMoved, FirstAfter, WrongKinds };
    const char *wrongNames[] = {"reversed", "moved 0.25 em", "the stroke before", "the stroke after",
                                "a dab for a long stroke", "a hook added (竖, 横, 横折 ...)", "a hook left out",
                                "first stroke moved 0.25 em", "the second stroke for the first"};
    struct Setting {
        const char *name;
        F frame;
        double scale;
        double offCentre;
    };
    const Setting settings[] = {{"data frame", F::Data, 1, 0}, {"own frame, 70 % size 8 % off-centre", F::Own, 0.7, 0.08}};
    for (const Setting &setting : settings) {
        std::printf("\nWrong strokes accepted, %s\n", setting.name);
        Tally wrong[WrongKinds];
        Tally falseOverall;
        for (int r = 0; r < repeats; ++r) {
            for (const CharacterStrokes &character : characters) {
                const QPointF shift = rotated(QPointF(setting.offCentre * Em, 0), uniform(0, 360));
                PracticeSession session(strokesOf(character), setting.frame);
                const std::size_t n = character.strokes.size();
                for (std::size_t k = 0; k < n; ++k) {
                    const Stroke &stroke = character.strokes[k];
                    // In the own frame the first stroke has no place to be
                    // moved from, and the second for the first is told apart
                    // only where the two differ in shape: counted apart.
                    const bool first = k == 0 && setting.frame == F::Own;
                    auto tryWrong = [&](Wrong kind, const Path &path) {
                        if (first && kind == Moved)
                            kind = FirstMoved;
                        if (first && kind == After)
                            kind = FirstAfter;
                        PracticeSession trial = session;
                        const bool ok = trial.submit(childLike(path, kind == Dab ? Mild : Shaky, setting.scale, shift))
                            == PracticeSession::Outcome::Accepted;
                        wrong[kind].add(ok);
                        if (kind == Reversed || kind == Moved || kind == Before || kind == After || kind == Dab)
                            falseOverall.add(ok);
                    };
                    tryWrong(Reversed, Path(stroke.median.rbegin(), stroke.median.rend()));
                    const QPointF away = rotated(QPointF(0.25 * Em, 0), uniform(0, 360));
                    Path moved = stroke.median;
                    for (QPointF &p : moved)
                        p += away;
                    tryWrong(Moved, moved);
                    if (k > 0)
                        tryWrong(Before, character.strokes[k - 1].median);
                    if (k + 1 < n)
                        tryWrong(After, character.strokes[k + 1].median);
                    if (lengthOf(stroke.median) >= 0.25 * Em)
                        tryWrong(Dab, dab(stroke.median));
                    if (hookableType(stroke.type))
                        tryWrong(HookAdded, hooked(stroke.median));
                    if (hookedType(stroke.type)) {
                        const Path cut = medianWithoutHook(stroke.median);
                        if (!cut.empty())
                            tryWrong(HookLeftOut, cut);
                    }
                    // The right stroke, drawn cleanly, to go on.
                    if (session.submit(childLike(stroke.median, Mild, setting.scale, shift))
                        != PracticeSession::Outcome::Accepted)
                        session.writeDue();
                    while (session.current() < static_cast<int>(k) + 1)
                        session.writeDue();
                }
            }
        }
        for (int kind = 0; kind < WrongKinds; ++kind)
            if (wrong[kind].total > 0)
                std::printf("  %-46s %6.2f %%  (%ld of %ld)\n", wrongNames[kind], wrong[kind].percent(), wrong[kind].passed,
                        wrong[kind].total);
        std::printf("  %-46s %6.2f %%\n", "overall (the first five rows)", falseOverall.percent());
    }
    return 0;
}
