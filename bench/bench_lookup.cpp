// A plain program: how often the drawing pad's recogniser names the drawn
// character among its first five candidates, and how long one recognition
// takes.
//
// Each character is drawn from the stroke data's medians, in writing order,
// in a 300-pixel pad: clean (the medians, one point every 6 pixels), and
// noisy (±3 % jitter on every point, one point in ten dropped, one in ten
// merged with the next, in a third of the characters two neighbouring
// strokes swapped, drawn at 60 % size off-centre). The lesson characters,
// and a random 500 of the other characters (fixed seed), are each drawn
// both ways. The figures are given for zinnia's own answer and for the
// recogniser's re-ranked one.
//
//   bench_lookup [MODEL]
#include "LessonCatalogue.h"
#include "StrokeLibrary.h"
#include "ZinniaRecogniser.h"

#include <QElapsedTimer>
#include <QLineF>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace tulvane;

namespace {

constexpr double Pad = 300;

QList<InkStroke> draw(const CharacterStrokes &character, bool noisy, std::mt19937 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scale = noisy ? 0.6 : 1.0;
    const QPointF offset = noisy ? QPointF(Pad * 0.05, Pad * 0.35) : QPointF(0, 0);
    QList<InkStroke> strokes;
    for (const Stroke &stroke : character.strokes) {
        InkStroke ink;
        for (std::size_t i = 0; i + 1 < stroke.median.size(); ++i) {
            const QPointF a(stroke.median[i].x(), StrokeDataAscender - stroke.median[i].y());
            const QPointF b(stroke.median[i + 1].x(), StrokeDataAscender - stroke.median[i + 1].y());
            const QPointF from = offset + a * (Pad * scale / StrokeDataEm);
            const QPointF to = offset + b * (Pad * scale / StrokeDataEm);
            const int steps = std::max(1, int(QLineF(from, to).length() / 6));
            for (int s = 0; s < steps; ++s)
                ink.append(from + (to - from) * (double(s) / steps));
            if (i + 2 == stroke.median.size())
                ink.append(to);
        }
        if (noisy) {
            InkStroke rough;
            for (qsizetype i = 0; i < ink.size(); ++i) {
                const bool end = i == 0 || i + 1 == ink.size();
                const double roll = unit(random);
                if (!end && roll < 0.1)
                    continue;  // dropped
                QPointF p = ink[i];
                if (!end && roll < 0.2 && i + 2 < ink.size()) {
                    p = (p + ink[i + 1]) / 2;  // merged with the next
                    ++i;
                }
                const double jitter = 0.03 * Pad * scale;
                rough.append(p + QPointF((unit(random) * 2 - 1) * jitter, (unit(random) * 2 - 1) * jitter));
            }
            ink = rough;
        }
        strokes.append(ink);
    }
    if (noisy && strokes.size() >= 2 && unit(random) < 1.0 / 3) {
        const auto i = qsizetype(unit(random) * double(strokes.size() - 1));
        std::swap(strokes[i], strokes[i + 1]);
    }
    return strokes;
}

struct Tally {
    int total = 0;
    int top1 = 0;
    int top5 = 0;
    int top10 = 0;
    void add(const QList<Candidate> &answer, const QString &expected)
    {
        ++total;
        const auto at = std::find_if(answer.begin(), answer.end(),
                                     [&](const Candidate &c) { return c.glyph == expected; }) - answer.begin();
        top1 += at < 1;
        top5 += at < 5;
        top10 += at < 10;
    }
    void print(const char *what) const
    {
        std::printf("  %-38s top-1 %5.1f %%  top-5 %5.1f %%  top-10 %5.1f %%  (%d)\n", what, 100.0 * top1 / total,
                    100.0 * top5 / total, 100.0 * top10 / total, total);
    }
};

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ZinniaRecogniser recogniser(argc > 1 ? QString::fromLocal8Bit(argv[1]) : ZinniaRecogniser::defaultModelPath());
    if (!recogniser.available()) {
        std::fprintf(stderr, "bench_lookup: %s\n", qPrintable(recogniser.unavailableReason()));
        return 1;
    }
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    const std::vector<char32_t> lesson = LessonCatalogue::distinctCharacters();
    std::vector<char32_t> others;
    for (const char32_t c : library.characters()) {
        if (std::find(lesson.begin(), lesson.end(), c) == lesson.end())
            others.push_back(c);
    }
    std::mt19937 random(20261213);
    std::shuffle(others.begin(), others.end(), random);
    others.resize(500);

    double seconds = 0;
    int recognitions = 0;
    for (const auto &[name, set] : {std::pair{"lesson characters", lesson}, std::pair{"random 500 others", others}}) {
        std::printf("%s (%zu):\n", name, set.size());
        for (const bool noisy : {false, true}) {
            Tally raw, ranked;
            for (const char32_t c : set) {
                const QString expected = QString::fromUcs4(&c, 1);
                const QList<InkStroke> ink = draw(*library.find(c), noisy, random);
                raw.add(recogniser.zinniaOnly(ink, 10), expected);
                QElapsedTimer timer;
                timer.start();
                ranked.add(recogniser.recognise(ink, QSizeF(Pad, Pad), 10), expected);
                seconds += double(timer.nsecsElapsed()) / 1e9;
                ++recognitions;
            }
            raw.print(noisy ? "noisy, zinnia alone (normalised)" : "clean, zinnia alone (normalised)");
            ranked.print(noisy ? "noisy, re-ranked" : "clean, re-ranked");
        }
    }
    std::printf("time per recognition (re-ranked): %.2f ms over %d\n", 1000 * seconds / recognitions, recognitions);
    return 0;
}
