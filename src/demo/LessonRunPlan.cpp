#include "LessonRunPlan.h"

#include "BoardPlan.h"
#include "CharacterRecords.h"
#include "LessonCatalogue.h"

namespace tulvane {

LessonRunPlan planLessonRun(int lesson)
{
    LessonRunPlan plan;
    if (lesson < 1 || lesson > LessonCatalogue::LessonCount)
        return plan;
    plan.lesson = lesson;
    plan.label = LessonCatalogue::label(lesson);
    plan.clearBoardFirst = lesson == 1;
    const auto tiles = static_cast<int>(BoardPlan::tileChars(lesson).size());
    for (int tile = 1; tile <= tiles; ++tile) {
        if (std::optional<CharacterScript> record = CharacterRecords::forTile(lesson, tile))
            plan.records.push_back(std::move(*record));
    }
    return plan;
}

} // namespace tulvane
