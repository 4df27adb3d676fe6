#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

// What the board shows for each lesson: how many tiles, counted from tile 1,
// are made visible (ShownTiles) and which characters are printed on them,
// character k on tile k (TileChars).
//
// TileChars is the lesson's LessonChars entry, so the tiles, the walk and the
// list of the command line teach what the lesson teaches: 园 on tile 9 of
// 第2册识字学词学句一1, 北 on tile 11 of 第2册识字学词学句二2. ShownTiles is
// never less than the number of TileChars; the extra shown tiles stay blank.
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
