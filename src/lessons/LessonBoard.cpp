#include "LessonBoard.h"

#include "BoardPlan.h"
#include "LessonCatalogue.h"

namespace tulvane {

namespace {

// Tiles that lesson 1 hides after printing its five characters.
constexpr int FirstLessonHiddenFrom = 6;
constexpr int FirstLessonHiddenTo = 9;

// ClearBoard hides only the tiles that every lesson shows.
constexpr int ClearBoardHiddenTiles = 5;

} // namespace

LessonBoard::LessonBoard(const Tiles &tiles)
    : m_tiles(tiles)
{
    for (LessonTile *t : m_tiles)
        Q_ASSERT(t != nullptr);
}

LessonTile *LessonBoard::tile(int k) const
{
    if (k < 1 || k > TileCount)
        return nullptr;
    return m_tiles[static_cast<std::size_t>(k - 1)];
}

void LessonBoard::ClearBoard()
{
    for (int k = 1; k <= ClearBoardHiddenTiles; ++k)
        tile(k)->setShown(false);
    for (LessonTile *t : m_tiles)
        t->clear();
}

void LessonBoard::ShowLesson(int lesson)
{
    if (lesson < 1 || lesson > LessonCatalogue::LessonCount)
        return;

    const int shown = BoardPlan::shownTiles(lesson);
    for (int k = 1; k <= shown; ++k)
        tile(k)->setShown(true);

    for (LessonTile *t : m_tiles)
        t->clear();

    const QStringList characters = BoardPlan::tileChars(lesson);
    for (int k = 1; k <= characters.size() && k <= TileCount; ++k)
        tile(k)->print(characters[k - 1]);

    if (lesson == 1) {
        for (int k = FirstLessonHiddenFrom; k <= FirstLessonHiddenTo; ++k)
            tile(k)->setShown(false);
    }
}

std::optional<int> LessonBoard::SelectLesson(const QString &selectorText)
{
    ClearBoard();
    const std::optional<int> lesson = LessonCatalogue::indexOfLabel(selectorText);
    if (lesson)
        ShowLesson(*lesson);
    return lesson;
}

} // namespace tulvane
