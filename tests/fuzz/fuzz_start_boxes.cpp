// The start boxes' rules on any text: the volume box's Change and Click
// rules, Start's and the tick's lesson-box normalisation, the number reading
// and the cursor arithmetic. None may fail, and their stated properties hold.

#include "FuzzInput.h"
#include "WalkRules.h"

#include <cmath>

using namespace tulvane;
using namespace tulvane::fuzzing;

namespace {

qsizetype codePoints(const QString &text)
{
    return text.toUcs4().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TwoTexts texts = twoTexts(data, size);
    const QString &volume = texts.first;
    const QString &lesson = texts.second;

    const QString changed = volumeBoxAfterChange(volume);
    require(volumeBoxAfterChange(changed) == changed, "the volume rule settles at once");
    require(codePoints(changed) <= 1, "the volume box keeps one character");
    const QString clicked = volumeBoxAfterClick(volume);
    require(clicked == QLatin1String("1") || clicked == QLatin1String("2"), "a click gives volume 1 or 2");

    const double number = leadingNumber(lesson);
    require(std::isfinite(number), "a number read from a box is finite");

    const QString startLesson = normalisedStartLesson(lesson);
    require(startLesson == QLatin1String("01") || startLesson == lesson, "Start keeps the box or writes 01");
    require(codePoints(startLesson) <= 2 && leadingNumber(startLesson) <= 30, "Start leaves a short lesson number");

    for (const double cursor : {-5.0, 0.0, 17.0, 52.0}) {
        const WalkStart start = startWalk(volume, lesson, cursor);
        require(start.lessonText == startLesson, "Start writes the normalised box");
        if (volume != QLatin1String("1") && volume != QLatin1String("2"))
            require(start.cursor == cursor, "another volume leaves the cursor alone");
        if (volume == QLatin1String("1"))
            require(start.cursor >= -5, "volume 1 starts no earlier than lesson 1");

        const WalkTick tick = tickWalk(lesson, cursor);
        const QString tickLesson = normalisedTickLesson(lesson);
        require(codePoints(tickLesson) <= 2, "the tick leaves a short lesson box");
        require(tick.cursor == (beginsWithDigit(tickLesson) ? cursor : -5.0) + 1, "the tick adds one");
        require(tick.lessonRun == lessonRunFor(tick.cursor), "the tick plays the run of its cursor");
        if (tick.lessonRun) {
            require(*tick.lessonRun >= 1 && *tick.lessonRun <= 57, "lesson runs are 1 to 57");
            require(*tick.lessonRun == tick.cursor + 5, "a tick plays the lesson its cursor names");
        }
    }
    return 0;
}
