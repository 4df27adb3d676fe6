#pragma once

#include "Presentation.h"
#include "Sweeps.h"

#include <QObject>

class QTimer;

namespace tulvane {

class Pacer;
class Panel;
struct CharacterScript;
struct SharedState;

// The controls around the canvas that a demonstration changes, which belong
// to the main window.
class DemonstrationHost {
public:
    virtual ~DemonstrationHost() = default;
    // Busy: Stop and Exit read "稍侯" and are disabled. Not busy: they read
    // "停止" and "退出" and are enabled.
    virtual void setStopAndExitBusy(bool busy) = 0;
    // Hides the two start boxes and shows the position displays in their place.
    virtual void showPositionDisplays() = 0;
    // The strokes of a character begin or have ended: between the two, no
    // handler of ours but the pause timer's count may run.
    virtual void strokesStarting() = 0;
    virtual void strokesFinished() = 0;
};

// Plays one character: prepares the panels, stamps the glyph, runs its sweeps,
// draws the finished character and pauses for two to three ticks of the
// pause timer. The pause timer is both the pause clock and the run signal:
// while it is disabled, nothing is played, and disabling it ends a pause.
//
// During the strokes the window handles no user input (it stays queued);
// during the pause every pending event is handled, so other handlers, and
// other demonstrations, run nested inside it.
class Demonstration : public QObject {
    Q_OBJECT
public:
    struct Displays {
        Panel &volume;
        Panel &lessonNumber;
    };

    Demonstration(Stage stage, Displays displays, SharedState &state, QTimer &pauseTimer,
                  DemonstrationHost &host, Pacer &pacer, QObject *parent = nullptr);

    void PlayScript(const CharacterScript &script);
    void BeginDemonstration();
    void RestoreButtons();
    void EndDemonstration();

    bool strokesRunning() const { return m_strokesRunning; }
    // Once halted (the program is ending), nothing more is played and any
    // running pause ends.
    void halt();
    bool halted() const { return m_halted; }

Q_SIGNALS:
    // A character passed the guard and is about to be written.
    void characterStarted(const QString &glyph);
    // Its strokes are done and its pause begins.
    void strokesDone(const QString &glyph);

private:
    Stage m_stage;
    Displays m_displays;
    SharedState &m_state;
    QTimer &m_pauseTimer;
    DemonstrationHost &m_host;
    Pacer &m_pacer;
    SweepEngine m_sweeps;
    bool m_strokesRunning = false;
    bool m_halted = false;
};

} // namespace tulvane
