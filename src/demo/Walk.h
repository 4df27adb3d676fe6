#pragma once

#include "Ticker.h"
#include "WalkRules.h"

#include <QObject>

#include <chrono>

namespace tulvane {

class Panel;

// The window's side of the walk: the two start boxes a tick reads and
// rewrites, and the lessons it plays.
class WalkHost {
public:
    virtual ~WalkHost() = default;
    virtual QString lessonBoxText() const = 0;
    virtual void setLessonBoxText(const QString &text) = 0;
    virtual void setVolumeBoxText(const QString &text) = 0;
    // No character is being played and the program is not ending.
    virtual bool mayTick() const = 0;
    // Stop and Exit are busy (or free again) around a tick's lesson.
    virtual void setBusy(bool busy) = 0;
    // Plays the run of a lesson (LessonIndex 1..57) to its end.
    virtual void playLesson(int lesson) = 0;
    virtual bool manualMode() const = 0;
};

// The automatic walk as the window runs it: its timer (one lesson per tick),
// its cursor, and the two position displays over the start boxes. What
// Start and each tick do to the boxes and the cursor is decided by the walk
// rules; the walk keeps the results, and runs each tick of its timer.
class Walk : public QObject {
    Q_OBJECT
public:
    struct Displays {
        Panel &volume;
        Panel &lesson;
    };

    Walk(Displays displays, WalkHost &host, std::chrono::milliseconds interval, QObject *parent = nullptr);

    Ticker &timer() { return m_timer; }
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

    // A tick of the timer on the window: the lesson box normalised, the
    // cursor moved on, the lesson played with Stop and Exit busy, and the
    // box rewritten. Past the last lesson the boxes go back to the first
    // lesson and the walk ends. A tick runs its whole lesson before it
    // returns; one that falls due meanwhile, or while any character is being
    // written or pausing, is dropped, and the timer's next tick comes as usual.
    void runTick();

    // Clears the position displays and prints the walk's position in them.
    void showPosition();
    // Clears them and prints the position of the lesson that teaches the
    // character, for a character played by hand; they stay empty for a
    // character outside the lessons.
    void showPositionOf(const QString &glyph);

Q_SIGNALS:
    // A tick of the timer begins its work.
    void tickStarting();
    // The walk has gone past the last lesson; the start boxes are back on
    // the first lesson.
    void walkEnded();

private:
    void print(const PositionTexts &texts);

    Displays m_displays;
    WalkHost &m_host;
    Ticker m_timer;
    double m_cursor;
    bool m_tickRunning = false;
};

} // namespace tulvane
