#pragma once

#include "DictationSession.h"

#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace tulvane {

class CanvasMenu;
class DictationBoard;
class Form1;

// How long dictation shows things; tests make them short.
struct DictationTiming {
    std::chrono::milliseconds wrongStroke{700};   // a wrong stroke stays red
    std::chrono::milliseconds afterAnswer{1200};  // the answer stays after it has been said
};

// Dictation (听写) in the main window. The lesson selector's menu and the
// canvas's start it for the selected lesson ("听写本课", D) or for the lessons
// up to it ("听写第1课到本课"); start() runs it over any characters (review).
//
// While it runs, the board lies over the canvas and the window keeps nothing
// that would give the character away: the tiles and the panels of reading,
// strokes and words are hidden, the query and the controls that would show
// a character are disabled, the automatic walk waits. Each character is
// said, the pupil writes it on the board and the session judges each
// stroke; the answer shows it with its reading and words and says it, then
// the next is said. At the end the summary offers to write again the
// characters not right at the first try. Esc (or "结束") leaves and puts the
// window back as it was.
class DictationLink : public QObject {
    Q_OBJECT
public:
    // results: where each finished character goes. voice: null for the
    // program's own (espeak-ng on the sound device).
    DictationLink(Form1 &form, CanvasMenu &menu, ResultSink &results,
                  std::unique_ptr<SpeechService> voice = nullptr, DictationTiming timing = {});
    ~DictationLink() override;

    // Dictation of these characters, in this order (those without stroke
    // data are left out); nothing happens when none is left.
    void start(const QStringList &glyphs);
    void startLesson();
    void startLessonsUpTo();
    // Ends the dictation and puts the window back.
    void leave();

    bool running() const { return m_session.has_value(); }
    const DictationSession *session() const { return m_session ? &*m_session : nullptr; }
    DictationBoard &board() { return *m_board; }
    QAction *lessonAction() const { return m_lesson; }
    QAction *lessonsUpToAction() const { return m_upTo; }

private:
    struct HeldWindow;
    void begin(QList<DictationItem> items);
    void holdWindow();
    void releaseWindow();
    void showDue();
    void strokeDrawn(const std::vector<QPointF> &points);
    void hint();
    void showAnswerOrNext();
    void next();
    void repeat();
    void updateActions();
    int selectedLesson() const;

    Form1 &m_form;
    ResultSink &m_results;
    std::unique_ptr<SpeechService> m_voice;
    DictationTiming m_timing;
    DictationBoard *m_board;  // a child of the canvas
    QAction *m_lesson;
    QAction *m_upTo;
    std::optional<DictationSession> m_session;
    std::unique_ptr<HeldWindow> m_held;
    std::vector<QPainterPath> m_outlines;
    QTimer m_wrongTimer;
    QTimer m_answerTimer;
    int m_answerNumber = 0;  // which answer a voice's "done" belongs to
    bool m_told = false;     // the voice's trouble has been shown
};

} // namespace tulvane
