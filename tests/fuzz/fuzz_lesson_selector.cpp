// The lesson selector's text on any input: a lesson is found only for its
// exact label, and choosing lays that lesson on the board or clears it.

#include "BoardPlan.h"
#include "FuzzInput.h"
#include "LessonBoard.h"
#include "LessonCatalogue.h"

#include <array>

using namespace tulvane;
using namespace tulvane::fuzzing;

namespace {

class Tile final : public LessonTile {
public:
    bool shown = false;
    QString printed;
    void setShown(bool s) override { shown = s; }
    bool isShown() const override { return shown; }
    void clear() override { printed.clear(); }
    void print(const QString &character) override { printed += character; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = utf16Text(data, size);
    const std::optional<int> lesson = LessonCatalogue::indexOfLabel(text);
    if (lesson) {
        require(*lesson >= 1 && *lesson <= LessonCatalogue::LessonCount, "a lesson number is 1 to 57");
        require(LessonCatalogue::label(*lesson) == text, "only the exact label names a lesson");
    }

    std::array<Tile, LessonBoard::TileCount> tiles;
    LessonBoard::Tiles pointers{};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i].shown = true;
        tiles[i].printed = QStringLiteral("x");
        pointers[i] = &tiles[i];
    }
    LessonBoard board(pointers);
    require(board.SelectLesson(text) == lesson, "the choice finds the same lesson");
    const QStringList chars = lesson ? BoardPlan::tileChars(*lesson) : QStringList();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        require(tiles[i].printed == (k <= chars.size() ? chars[k - 1] : QString()), "tile k shows character k");
        if (!lesson && k <= 5)
            require(!tiles[i].shown, "no lesson: tiles 1 to 5 are hidden");
    }
    return 0;
}
