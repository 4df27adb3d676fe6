#pragma once

#include "WalkRules.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tulvane {

class Panel;

// The automatic walk as the window runs it: its timer (one lesson per tick),
// its cursor, and the two position displays over the start boxes. What
// Start and each tick do to the boxes and the cursor is decided by the walk
// rules; the walk keeps the results.
class Walk : public QObject {
    Q_OBJECT
public:
    struct Displays {
        Panel &volume;
        Panel &lesson;
    };

    Walk(Displays displays, std::chrono::milliseconds interval, QObject *parent = nullptr);

    QTimer &timer() { return m_timer; }
    // Where the walk stands; one before the first lesson until it moves.
    double cursor() const { return m_cursor; }

    // Start: the lesson box as Start leaves it. The cursor is set from the
    // two start boxes.
    QString start(const QString &volumeText, const QString &lessonText);
    // One tick read from the lesson box: the cursor moves on, and goes back
    // before the first lesson once the walk has gone past the last one
    // (ended()).
    WalkTick tick(const QString &lessonText);
    static bool ended(const WalkTick &tick) { return walkHasEnded(tick.cursor); }

    // Clears the position displays and prints the walk's position in them.
    void showPosition();
    // Clears them and prints the position of the lesson that teaches the
    // character, for a character played by hand; they stay empty for a
    // character outside the lessons.
    void showPositionOf(const QString &glyph);

private:
    void print(const PositionTexts &texts);

    Displays m_displays;
    QTimer m_timer;
    double m_cursor;
};

} // namespace tulvane
