// Every lesson character as the exports play it, judged from its frames by a
// judge that fills the stroke data's outlines by itself and fits them to the
// finished character: each stroke is written before the next one has gone a
// tenth of its way, and nothing of a stroke lights up before it begins.

#include "CharacterAnimation.h"
#include "CharacterRecords.h"
#include "FrameJudge.h"
#include "LessonCatalogue.h"
#include "SpeedOptions.h"
#include "StrokeLibrary.h"
#include "TwoThreads.h"
#include "WholeSet.h"

#include <QTest>


using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The size at which the exported canvas has device pixel ratio 1.
constexpr int RatioOneSize = 273;

struct Judged {
    char32_t character = 0;
    bool script = false;
    std::optional<framejudge::Verdict> verdict;
};

// "快速" by default: fewer frames, same strokes.
AnimationSettings settingsAt(int size, const SpeedOption &speed = SpeedOptions[2])
{
    AnimationSettings settings;
    settings.size = size;
    settings.sweepStride = speed.strides.sweep;
    settings.scanStride = speed.strides.scan;
    return settings;
}

// What falls short of the targets in a stroke's verdict: written to 95 % when
// the next passed a tenth, at most 2 % blue before it began.
void strokeFaults(QStringList &faults, const QString &glyph, const framejudge::Verdict &v)
{
    for (std::size_t i = 0; i < v.strokes.size(); ++i) {
        const auto &s = v.strokes[i];
        if (s.done && *s.done < 0.95)
            faults << u"%1 stroke %2: %3% written when the next passed a tenth"_s.arg(glyph).arg(i + 1).arg(*s.done * 100, 0, 'f', 1);
        if (s.early && *s.early > 0.02)
            faults << u"%1 stroke %2: %3% blue before it began"_s.arg(glyph).arg(i + 1).arg(*s.early * 100, 0, 'f', 1);
    }
}

std::vector<Judged> judgeAll(const std::vector<char32_t> &characters, const AnimationSettings &settings)
{
    std::vector<Judged> results(characters.size());
    onTwoThreads(characters.size(), [&](std::size_t k) {
        const char32_t c = characters[k];
        results[k].character = c;
        const auto strokes = StrokeLibrary::builtIn().find(c);
        const auto record = CharacterRecords::forCharacter(c);
        if (!strokes || !record)
            return;
        results[k].script = !record->Sweeps.empty();
        framejudge::FrameJudge judge(framejudge::dataStrokes(*strokes));
        CharacterAnimation::play(*record, settings, [&](const QImage &frame, int, const QRect &) {
            judge.addFrame(frame);
            return true;
        });
        results[k].verdict = judge.finish();
    });
    return results;
}

QString glyphOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

class TestStrokeFidelity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void judgeSeesAStrokeLeftUnwritten();
    void lessonCharacters_data();
    void lessonCharacters();
    void builtInScriptsAtRatioTwo_data();
    void builtInScriptsAtRatioTwo();
};

// A writing that jumps from the black character to the finished one has no
// stroke done when the next begins.
void TestStrokeFidelity::judgeSeesAStrokeLeftUnwritten()
{
    const char32_t c = U'木';
    const auto record = CharacterRecords::fromStrokeData(c);
    QVERIFY(record);
    std::vector<QImage> frames;
    QVERIFY(CharacterAnimation::play(*record, settingsAt(RatioOneSize), [&](const QImage &frame, int, const QRect &) {
        frames.push_back(frame);
        return true;
    }));
    QVERIFY(frames.size() > 4);

    framejudge::FrameJudge whole(framejudge::dataStrokes(*StrokeLibrary::builtIn().find(c)));
    for (const QImage &frame : frames)
        whole.addFrame(frame);
    const auto written = whole.finish();
    QVERIFY(written);
    QVERIFY(written->fit.overlap > 0.9);
    QCOMPARE(written->strokes.size(), std::size_t(4));
    QCOMPARE(written->shortStrokes(), 0);
    QCOMPARE(written->earlyStrokes(), 0);

    framejudge::FrameJudge skipped(framejudge::dataStrokes(*StrokeLibrary::builtIn().find(c)));
    skipped.addFrame(frames.front());
    skipped.addFrame(frames.front());
    skipped.addFrame(frames.back());
    const auto jumped = skipped.finish();
    QVERIFY(jumped);
    QCOMPARE(jumped->shortStrokes(), 4);

    // The strokes lit in reverse order: each of the first three is still
    // black when the next has begun, and each of the last three was lit
    // before it began.
    framejudge::FrameJudge reversed(framejudge::dataStrokes(*StrokeLibrary::builtIn().find(c)));
    reversed.addFrame(frames.front());
    for (auto it = frames.rbegin() + 1; it != frames.rend(); ++it) {
        // Black where the real writing is blue, blue where it is black:
        // the writing played backwards.
        QImage frame = it->convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            const auto *first = reinterpret_cast<const QRgb *>(frames.front().constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if ((first[x] & 0xFFFFFFu) == 0)
                    line[x] = (line[x] & 0xFFFFFFu) == 0x0000FFu ? 0xFF000000u : 0xFF0000FFu;
            }
        }
        reversed.addFrame(frame);
    }
    reversed.addFrame(frames.back());
    const auto backwards = reversed.finish();
    QVERIFY(backwards);
    QVERIFY(backwards->shortStrokes() >= 3);
    QVERIFY(backwards->earlyStrokes() >= 3);
}

void TestStrokeFidelity::lessonCharacters_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("default export size") << 256;
    QTest::newRow("device pixel ratio 1") << RatioOneSize;
    QTest::newRow("device pixel ratio 2") << 2 * RatioOneSize;
}

void TestStrokeFidelity::lessonCharacters()
{
    QFETCH(int, size);
    const std::vector<char32_t> characters = LessonCatalogue::distinctCharacters();
    QCOMPARE(characters.size(), std::size_t(440));
    const std::vector<char32_t> checked = wholeSetSample(characters);
    const std::vector<Judged> results = judgeAll(checked, settingsAt(size));

    QStringList faults;
    int scripts = 0;
    for (const Judged &judged : results) {
        const QString glyph = glyphOf(judged.character);
        if (!judged.verdict) {
            faults << glyph + u" cannot be judged"_s;
            continue;
        }
        const framejudge::Verdict &v = *judged.verdict;
        if (v.fit.overlap < 0.9)
            faults << u"%1: the outlines fit the finished character only %2"_s.arg(glyph).arg(v.fit.overlap);
        // The built-in scripts keep their own order of sweeps; they are
        // judged at the fastest speeds on a scaled canvas below.
        if (judged.script) {
            ++scripts;
            continue;
        }
        strokeFaults(faults, glyph, v);
    }
    if (wholeSetStep() == 1)
        QCOMPARE(scripts, 23);
    if (!faults.isEmpty())
        QFAIL(qPrintable(u"%1 faults:\n"_s.arg(faults.size()) + faults.mid(0, 60).join(u'\n')));
}

void TestStrokeFidelity::builtInScriptsAtRatioTwo_data()
{
    QTest::addColumn<int>("speed");
    // The two fastest speeds sweep more than a device pixel a step at ratio 2.
    QTest::newRow("快速") << 2;
    QTest::newRow("最快") << 3;
}

// The characters of the built-in scripts, at device pixel ratio 2 and the
// speeds whose strides step over device pixels: every stroke is written
// before the next has gone a tenth of its way, none lights up early, and no
// ink is left for the final redraw.
void TestStrokeFidelity::builtInScriptsAtRatioTwo()
{
    QFETCH(int, speed);
    std::vector<char32_t> characters;
    for (const char32_t c : LessonCatalogue::distinctCharacters()) {
        const auto record = CharacterRecords::forCharacter(c);
        if (record && !record->Sweeps.empty())
            characters.push_back(c);
    }
    QCOMPARE(characters.size(), std::size_t(23));
    const std::vector<Judged> results =
        judgeAll(characters, settingsAt(2 * RatioOneSize, SpeedOptions[std::size_t(speed)]));

    QStringList faults;
    for (const Judged &judged : results) {
        const QString glyph = glyphOf(judged.character);
        QVERIFY(judged.script);
        if (!judged.verdict) {
            faults << glyph + u" cannot be judged"_s;
            continue;
        }
        if (judged.verdict->fit.overlap < 0.9)
            faults << u"%1: the outlines fit the finished character only %2"_s.arg(glyph).arg(judged.verdict->fit.overlap);
        strokeFaults(faults, glyph, *judged.verdict);
    }
    if (!faults.isEmpty())
        QFAIL(qPrintable(u"%1 faults:\n"_s.arg(faults.size()) + faults.mid(0, 60).join(u'\n')));
}

QTEST_MAIN(TestStrokeFidelity)
#include "test_stroke_fidelity.moc"
