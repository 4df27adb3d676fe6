#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

// What the board shows for each lesson: how many tiles, counted from tile 1,
// are made visible (ShownTiles) and which characters are printed on them,
// character k on tile k (TileChars).
//
// TileChars is the lesson's LessonChars entry, with two exceptions: lesson 24
// prints 圆 on tile 9 where its entry has 园, and lesson 55 prints only the
// first 10 of its 11 characters, so its 北 is on no tile. ShownTiles is never
// less than the number of TileChars; the extra shown tiles stay blank.
class BoardPlan {
public:
    static constexpr int TileCount = 14;

    // 0 outside lessons 1..57.
    static int shownTiles(int lesson);

    // One string per tile, one character (code point) each; empty outside
    // lessons 1..57.
    static QStringList tileChars(int lesson);
};

} // namespace tulvane
