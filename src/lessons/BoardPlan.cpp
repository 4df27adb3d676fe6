#include "BoardPlan.h"

#include "LessonCatalogue.h"

#include <array>

namespace tulvane {

namespace {

// Tiles made visible per lesson. Volume 1 shows one tile per character, except
// lesson 4 (seven tiles for four characters); volume 2's literacy units show
// their characters (24-27) or all fourteen tiles (54-57); its text lessons show
// a fixed nine (28-34) or ten (35-53) tiles whatever their length.
constexpr std::array<int, LessonCatalogue::LessonCount> ShownTiles = {
    5, 5, 4, 7, 5, 6, 6, 6, 7, 7, // lessons 1-10
    7, 7, 7, 6, 6, 7, 6, 6, 6, 7, // lessons 11-20
    7, 7, 6, 9, 9, 13, 13, 9, 9, 9, // lessons 21-30
    9, 9, 9, 9, 10, 10, 10, 10, 10, 10, // lessons 31-40
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, // lessons 41-50
    10, 10, 10, 14, 14, 14, 14, // lessons 51-57
};

} // namespace

int BoardPlan::shownTiles(int lesson)
{
    if (lesson < 1 || lesson > LessonCatalogue::LessonCount)
        return 0;
    return ShownTiles[static_cast<std::size_t>(lesson - 1)];
}

QStringList BoardPlan::tileChars(int lesson)
{
    QStringList tiles;
    const int count = LessonCatalogue::length(lesson);
    for (int k = 1; k <= count; ++k)
        tiles.append(LessonCatalogue::character(lesson, k));
    return tiles;
}

} // namespace tulvane
