#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tulvane {

// One character tile of the board. A tile is visible or hidden, and carries
// whatever was printed on it since it was last cleared; a cleared tile with
// nothing printed on it is blank and shows only its background.
class LessonTile {
public:
    virtual ~LessonTile() = default;

    virtual void setShown(bool shown) = 0;
    virtual bool isShown() const = 0;
    // Erases what was printed and puts the print position back at the
    // tile's top-left corner.
    virtual void clear() = 0;
    // Prints one character at the current print position.
    virtual void print(const QString &character) = 0;
};

// The fourteen tiles in board order: tiles 1-10 form the upper row, 11-14 the
// lower one. The board does not own the tiles. Every operation touches tiles
// in the order given below, one call at a time.
//
// No operation hides tiles 10-14, and only lesson 1 hides tiles 6-9, so which
// tiles are visible after a lesson is shown depends on what was visible
// before.
class LessonBoard {
public:
    static constexpr int TileCount = 14;
    using Tiles = std::array<LessonTile *, TileCount>;

    // tiles[k - 1] is tile k; none may be null.
    explicit LessonBoard(const Tiles &tiles);

    // Tile k, 1-based; nullptr outside 1..14.
    LessonTile *tile(int k) const;

    // Hides tiles 1 to 5 in order, then clears tiles 1 to 14 in order. Tiles
    // 6-14 keep their visibility.
    void ClearBoard();

    // Lays a lesson (1..57) on the board: makes tiles 1 to ShownTiles visible
    // in order (tiles above keep their visibility), clears all fourteen in
    // order, prints TileChars character k on tile k in order, and for lesson 1
    // only then hides tiles 6, 7, 8 and 9. A lesson outside 1..57 is ignored.
    void ShowLesson(int lesson);

    // The lesson selector's choice: ClearBoard, then ShowLesson of the lesson
    // whose label equals selectorText exactly. Returns that lesson, or nullopt
    // when the text is no label (the board then stays cleared).
    //
    // The caller disables the pause timer before calling this, whether or not
    // the text turns out to be a label: choosing a lesson stops any
    // demonstration in progress.
    std::optional<int> SelectLesson(const QString &selectorText);

private:
    Tiles m_tiles;
};

} // namespace tulvane
