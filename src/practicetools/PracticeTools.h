#pragma once

#include "CharacterResult.h"
#include "CharacterScript.h"
#include "PracticeSession.h"
#include "StrokePen.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;

namespace tulvane {

class CanvasOverlay;
class CanvasStrokes;
class Panel;
struct CharacterStrokes;

// What the tools need from the window around the canvas.
class PracticeHost {
public:
    virtual ~PracticeHost() = default;
    // Manual mode: the tools work only there.
    virtual bool manualMode() const = 0;
    // The pen's pace at the speed chosen, for the hint.
    virtual PenPace pace() const = 0;
    // Shows a character again, as a tile click does.
    virtual void replay(const CharacterScript &script) = 0;
};

// How long the tools show things; tests make them short.
struct PracticeTiming {
    std::chrono::milliseconds wrongStroke{700};   // a wrong stroke stays red
    std::chrono::milliseconds endMessage{4000};   // the message at the end of a practice
    std::chrono::milliseconds hintFrame{16};      // between two frames of the hint's pen
};

// Replay, the stroke-by-stroke view and writing practice of the character on
// the canvas, in manual mode once the character has been written; and the
// caption naming each stroke while the pen writes one.
//
//  - Replay (Space) shows the character again from the start.
//  - Stroke by stroke (→ and ←): the strokes before the current one blue,
//    the current one red, the rest light grey, with a caption such as
//    "第3笔 竖". Esc, a new character or the automatic mode leaves it.
//  - Writing practice (P): the child writes the character stroke by stroke
//    over a faint grey copy. A right stroke fills in blue; a wrong one shows
//    red for a moment; after three misses the pen writes the stroke as a
//    hint; a stroke wrong for its hook alone says so ("没有钩", "多了钩").
//    At the end a message names the number of mistakes, then the written
//    character is back.
//  - Own frame (Shift+P, a check mark kept by the window): practice judges
//    the strokes where the child writes the character, at the child's own
//    size and place, rather than on the grey copy.
//
// The views recolour the canvas's ink pixels stroke by stroke, through an
// ownership map built from the written (blue) character on the canvas, and
// put back the colours they found when they end.
class PracticeTools : public QObject {
    Q_OBJECT
public:
    enum class Mode { Idle, Steps, Practice, Hint, Finished };

    PracticeTools(QWidget &canvasWidget, Panel &canvas, PracticeHost &host, PracticeTiming timing = {},
                  QObject *parent = nullptr);
    ~PracticeTools() override;

    // For the canvas's context menu, each with its shortcut.
    QList<QAction *> actions() const;

    Mode mode() const { return m_mode; }
    // Whether the next practice judges in the child's own frame.
    bool ownFrame() const;
    void setOwnFrame(bool on);
    QAction *ownFrameAction() const { return m_ownFrame; }

    // The current stroke of the view or the stroke due in the practice.
    int step() const { return m_step; }
    const PracticeSession *session() const { return m_session.get(); }
    // The character on the canvas once written; null while none is.
    const CharacterScript *writtenCharacter() const { return m_written ? &*m_written : nullptr; }
    CanvasOverlay &overlay() { return *m_overlay; }

    // Where each finished practice goes, as a result taken from the first
    // stroke drawn to the last stroke written; none by default. The clock
    // gives the time in UTC.
    void setResultSink(ResultSink *sink,
                       std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); });

    // The demonstration's news: a character begins (any view ends), the pen
    // begins one of its strokes, the character has been written.
    void characterStarting(const CharacterScript &script);
    void strokeStarting(int stroke);
    void characterWritten(const CharacterScript &script);

    // Ends the view or the practice and shows the written character.
    void leave();
    // Enables the actions that can act now (after a change of mode).
    void refresh();

    void replay();
    void stepForward();
    void stepBack();
    void startPractice();

private:
    QAction *addAction(const QString &objectName, const QString &text, const QKeySequence &key,
                       void (PracticeTools::*slot)());
    bool ready() const;
    bool prepareMap();
    void showStep(int stroke);
    void practiseStroke(const std::vector<QPointF> &points);
    void showDueCaption();
    void showWrong();
    void startHint();
    void advanceHint();
    void finishPractice();
    void setMode(Mode mode);
    void repaintCanvas();

    QWidget &m_canvasWidget;
    Panel &m_canvas;
    PracticeHost &m_host;
    PracticeTiming m_timing;
    CanvasOverlay *m_overlay;  // a child of the canvas widget
    QList<QAction *> m_actions;
    QAction *m_replay = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_back = nullptr;
    QAction *m_leave = nullptr;
    QAction *m_practice = nullptr;
    QAction *m_ownFrame = nullptr;
    QString m_reason;  // of the last wrong stroke, on show with it

    std::optional<CharacterScript> m_written;            // the character on the canvas
    std::shared_ptr<const CharacterStrokes> m_strokes;   // its stroke data
    std::shared_ptr<const CharacterStrokes> m_writing;   // the strokes the pen is writing
    std::unique_ptr<CanvasStrokes> m_map;  // the written character's strokes on the canvas
    std::unique_ptr<PracticeSession> m_session;
    QDateTime m_sessionStart;  // the first stroke drawn; invalid before it
    ResultSink *m_results = nullptr;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<StrokePen> m_hintPen;
    StrokePen::Duration m_hintTime{};
    int m_hintStroke = 0;
    Mode m_mode = Mode::Idle;
    int m_step = 0;
    QTimer m_wrongTimer;
    QTimer m_endTimer;
    QTimer m_hintTimer;
};

} // namespace tulvane
