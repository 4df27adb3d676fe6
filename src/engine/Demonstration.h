#pragma once

#include "CharacterScript.h"
#include "Presentation.h"
#include "Sweeps.h"
#include "Ticker.h"

#include <QObject>

#include <optional>

namespace tulvane {

class CharacterHub;
class Pacer;

// What a demonstration asks of the main window while it writes.
class DemonstrationHost {
public:
    virtual ~DemonstrationHost() = default;
    // The strokes of a character begin or have ended: between the two, no
    // handler of ours but the pause timer's count may run.
    virtual void strokesStarting() = 0;
    virtual void strokesFinished() = 0;
};

// Plays one character: prepares the panels, stamps the glyph, writes its
// strokes (by its sweeps, or by the pen along its stroke data), draws the
// finished character and pauses for two to three ticks of the
// pause timer. The pause timer is both the pause clock and the run signal:
// while it is disabled, nothing is played, and disabling it ends a pause.
//
// During the strokes the window handles no user input (it is held back);
// during the pause every pending event is handled. A character asked for
// while another one is playing (a tile clicked in its pause, say) is not
// played inside it: it waits, the running pause ends at once, and it is
// played as soon as the running character has returned, by the same
// PlayScript call that played that one. So the stack never grows with queued
// input, and to the user the new character still starts at once. Only one
// character waits: a later request replaces it, so a flood of clicks comes to
// one more character. A waiting character is subject to the pause timer like
// any other: Stop, a lesson choice, manual mode or Exit, which disable the
// timer, cancel it.
//
// What it writes is told through the hub: each character as it starts and
// when it is written, and each stroke the pen begins. Whether the window is
// busy with a demonstration is told by busyChanged().
class Demonstration : public QObject {
    Q_OBJECT
public:
    Demonstration(Stage stage, Strides strides, Ticker &pauseTimer,
                  DemonstrationHost &host, Pacer &pacer, CharacterHub &hub, QObject *parent = nullptr);

    // Plays the script, then any character asked for meanwhile, and returns
    // when none waits; called while a character is playing, it only leaves
    // (a copy of) the script waiting and returns at once.
    void PlayScript(const CharacterScript &script);
    // The strides of what is written from now on: the sweeps that begin
    // after this, and the pen from the next character.
    void setStrides(Strides strides);
    void BeginDemonstration();
    void RestoreButtons();
    void EndDemonstration();

    bool strokesRunning() const { return m_strokesRunning; }
    // A character is being played: its strokes or its pause.
    bool playing() const { return m_playing; }
    // The glyph of the character being played, or of the last one played.
    const QString &playingGlyph() const { return m_playingGlyph; }
    // Once halted (the program is ending), nothing more is played and any
    // running pause ends.
    void halt();
    bool halted() const { return m_halted; }
    // Ticks of the pause timer since the last pause began.
    int pauseTicks() const { return m_pauseTicks; }

Q_SIGNALS:
    // A demonstration begins (busy) or its controls are free again: while
    // busy, Stop and Exit read "稍侯" and are disabled, and the walk's
    // position displays stand in place of the start boxes.
    void busyChanged(bool busy);

private:
    void playOne(const CharacterScript &script);
    // Runs the sweeps of a script, or writes it with the pen along its
    // stroke data when it has no sweeps.
    void writeStrokes(const CharacterScript &script);
    void writeWithPen(const CharacterScript &script);

    Stage m_stage;
    Strides m_strides;
    Ticker &m_pauseTimer;
    DemonstrationHost &m_host;
    Pacer &m_pacer;
    CharacterHub &m_hub;
    SweepEngine m_sweeps;
    std::optional<CharacterScript> m_waiting;
    bool m_strokesRunning = false;
    bool m_playing = false;
    QString m_playingGlyph;
    bool m_halted = false;
    int m_pauseTicks = 0;
};

} // namespace tulvane
