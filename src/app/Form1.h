#pragma once

// The main window. Every way of showing a character ends in PlayScript:
//
//   tile click / query / walk tick / Start  →  Demonstration::PlayScript
//     → PresentBeforeStrokes (panels, black glyph, guide grid)
//     → SweepEngine (recolours the glyph stroke by stroke; user input held)
//     → PresentAfterStrokes (finished character in light blue)
//     → EndDemonstration (pause; pending events handled; a character asked
//       for here ends the pause and is played next, not inside it)
//
// The window creates the controls, holds the settings and the pause timer,
// and wires the subsystems together: the lesson board, the script catalogue,
// the query scan and the information window; the walk with its timer and the
// mode options are WalkLink's. The modules around the canvas (practice, the
// exports) follow the character through the window's CharacterHub.

#include "CharacterHub.h"
#include "CharacterResult.h"
#include "DemoSettings.h"
#include "Demonstration.h"
#include "DictationLink.h"
#include "Form1Controls.h"
#include "InputHold.h"
#include "LessonBoard.h"
#include "Pacer.h"
#include "PracticeTools.h"
#include "ProgressLink.h"
#include "WalkLink.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tulvane {

class CanvasMenu;
class InfoWindow;
class MessageBoxes;
class PictureTile;
class PracticeLink;
struct CharacterScript;

struct Form1Options {
    std::chrono::milliseconds demoInterval{1500};   // Timer1, one lesson per tick
    std::chrono::milliseconds pauseInterval{1000};  // Timer2, the pause clock
    // Both timers tick only when stepped (Ticker::step), and a pause takes no
    // real time: for tests.
    bool steppedTimers = false;
    std::chrono::nanoseconds probeCost = Pacer::DefaultProbeCost;
    // How the strokes' pacer waits for real time to catch up; when empty it
    // sleeps. Tests record the waits instead of spending them.
    Pacer::Wait pacerWait;
    PracticeTiming practice;  // how long the practice tools show things
    DictationTiming dictation;  // how long dictation shows things
    // Makes each voice the window speaks with; when empty, espeak-ng on the
    // sound device.
    std::function<std::unique_ptr<SpeechService>()> voice;
    ProgressOptions progress;  // where the pupils' progress is kept, and for whom
};

class Form1 : public QWidget, private DemonstrationHost {
    Q_OBJECT
public:
    // endProgram ends the process with the given status; the window has
    // already stopped its timers and hidden itself when it is called.
    Form1(MessageBoxes &boxes, std::function<void(int status)> endProgram, Form1Options options = {});
    ~Form1() override;

    // Every control; what the first picture does not show is made here if it
    // has not been made yet.
    const Form1Controls &controls() const;
    // The speed and the mode in force.
    DemoSettings &settings() { return m_settings; }
    Ticker &demoTimer() { return walkLink().walk().timer(); }
    const Walk &walk() const { return walkLink().walk(); }
    Ticker &pauseTimer() { return m_pauseTimer; }
    Demonstration &demonstration() { return *m_demonstration; }
    // News of the character on the canvas, for the modules.
    CharacterHub &hub() { return m_hub; }
    InfoWindow &infoWindow() { return *m_info; }
    LessonBoard &board();
    ProgressLink &progress();

    // Makes what the window's first picture does not show: the hidden
    // controls, the lesson board, the walk, the menus and the modules around
    // the canvas. It runs right after the first paint, or at the first need
    // before it (controls(), board(), progress(), the walk, a user's action
    // on the window, a character to show), whichever comes first; after the
    // first time it does nothing.
    void completeWindow();

    // Plays a script as every caller does: enables the pause timer first.
    void showCharacter(const CharacterScript &script);
    // Starts the pause clock unless it runs or the program is ending.
    void enablePauseTimer();
    // The pinyin panel shown, on white, for the next character.
    void preparePinyinPanel();
    // Whether the program is ending.
    bool ending() const { return m_ending; }

Q_SIGNALS:
    // The window has been completed (completeWindow).
    void completed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Window events, in the order in which they first happen.
    void Initialize();
    void Load();
    void Activate();
    void endProgram(int status);

    // DemonstrationHost
    void strokesStarting() override;
    void strokesFinished() override;
    void runAfterStrokes(std::function<void()> action);

    void wireSpeedOptions();
    void wireQuery();
    void wireBoard();
    void wireInformation();
    void wirePractice();
    WalkLink &walkLink() const;

    void runQuery();
    void activateTile(int tile);
    void showInformation(QPushButton *button, const QString &text);
    void confirmExit();

    MessageBoxes &m_boxes;
    std::function<void(int)> m_endProgram;
    Form1Options m_options;
    DemoSettings m_settings;
    // The window's own font. The presentation sets it to 55 points to measure
    // the pinyin, and it keeps that size; it is kept apart from the font the
    // controls inherit, which stays at 9 points.
    QFont m_windowFont;
    Form1Controls m_c;
    Ticker m_pauseTimer;
    Pacer m_pacer;
    CharacterHub m_hub;
    std::unique_ptr<Demonstration> m_demonstration;
    WalkLink *m_walkLink = nullptr;  // a child of the window
    std::vector<std::unique_ptr<PictureTile>> m_tileAdapters;
    std::unique_ptr<LessonBoard> m_board;
    std::unique_ptr<InfoWindow> m_info;
    CanvasMenu *m_canvasMenu = nullptr;  // a child of the canvas
    std::unique_ptr<PracticeLink> m_practice;
    ProgressLink *m_progress = nullptr;  // a child of the window
    std::vector<std::function<void()>> m_afterStrokes;
    InputHold m_inputHold;
    bool m_ending = false;
    bool m_complete = false;
};

} // namespace tulvane
