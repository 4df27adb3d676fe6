/*
 * Runs dictation in the main window. It builds a DictationSession from the chosen characters,
 * hides and disables what could give the character away, and restores it afterwards. Strokes and
 * button presses from the board go to the session, and the session's step decides the next screen:
 * the next character, a red stroke, the answer or the summary. The voice says each answer and,
 * when it finishes, the answer timer moves on. m_answerNumber ties each voice callback to the
 * answer that started it.
 */
#include "DictationLink.h"

#include "AfterFirstPaint.h"
#include "CanvasMenu.h"
#include "ClickableLineEdit.h"
#include "DictationBoard.h"
#include "DictationItems.h"
#include "EspeakSpeech.h"
#include "Form1.h"
#include "LessonCatalogue.h"
#include "PictureBox.h"
#include "SpokenText.h"
#include "Glyph.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

// What the dictation changed in the window, to put back as it was.
struct DictationLink::HeldWindow {
    // QPointer lets a widget or action deleted during the dictation be skipped when the window is
    // restored.
    std::vector<std::pair<QPointer<QWidget>, bool>> hidden;    // hidden, and whether it was hidden
    std::vector<std::pair<QPointer<QWidget>, bool>> disabled;  // disabled, and whether it was
    std::vector<std::pair<QPointer<QAction>, bool>> actions;
    QPointer<QWidget> focus;
    // Whether the demo timer was running, so that release starts it again.
    bool walking = false;
};

DictationLink::DictationLink(Form1 &form, CanvasMenu &menu, ResultSink &results,
                             std::unique_ptr<SpeechService> voice, DictationTiming timing)
    : QObject(&form)
    , m_form(form)
    , m_results(results)
    , m_voice(voice ? std::move(voice) : std::make_unique<EspeakSpeech>())
    , m_timing(timing)
    , m_board(new DictationBoard(form.controls().writingCanvas))
{
    setObjectName(u"DictationLink"_s);
    m_lesson = new QAction(u"听写本课"_s, this);
    m_lesson->setObjectName(u"DictateLesson"_s);
    m_lesson->setShortcut(QKeySequence(Qt::Key_D));
    m_upTo = new QAction(u"听写第1课到本课"_s, this);
    m_upTo->setObjectName(u"DictateLessonsUpTo"_s);
    connect(m_lesson, &QAction::triggered, this, &DictationLink::startLesson);
    connect(m_upTo, &QAction::triggered, this, &DictationLink::startLessonsUpTo);
    menu.addGroup({m_lesson, m_upTo});
    QComboBox *selector = form.controls().lessonSelector;
    // The same two actions go on the selector too, so they can be reached from it as well as from
    // the canvas.
    selector->addActions({m_lesson, m_upTo});
    connect(selector, &QComboBox::editTextChanged, this, &DictationLink::updateActions);
    connect(selector, &QComboBox::currentTextChanged, this, &DictationLink::updateActions);
    // Both signals re-check the label, so typing or choosing a lesson enables or disables the two
    // actions at once.
    updateActions();

    m_wrongTimer.setSingleShot(true);
    m_wrongTimer.setInterval(m_timing.wrongStroke);
    // The wrong timer clears the red stroke after the wrongStroke delay; the answer timer moves on
    // after afterAnswer.
    connect(&m_wrongTimer, &QTimer::timeout, m_board, &DictationBoard::clearWrong);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(m_timing.afterAnswer);
    connect(&m_answerTimer, &QTimer::timeout, this, &DictationLink::next);

    connect(m_board, &DictationBoard::strokeDrawn, this, &DictationLink::strokeDrawn);
    connect(m_board, &DictationBoard::sayAgainAsked, this, [this] {
        if (m_session)
            m_session->sayAgain();
    });
    connect(m_board, &DictationBoard::hintAsked, this, &DictationLink::hint);
    connect(m_board, &DictationBoard::nextAsked, this, &DictationLink::next);
    connect(m_board, &DictationBoard::repeatAsked, this, &DictationLink::repeat);
    connect(m_board, &DictationBoard::leaveAsked, this, &DictationLink::leave);
    // The voice gets ready once the window is on the screen, not before.
    runAfterFirstPaint(form, *this, [this] { m_voice->prepare(); });
}

DictationLink::~DictationLink()
{
    m_session.reset();  // before the voice it speaks with
    m_voice->stop();
}

int DictationLink::selectedLesson() const
{
    // A label the catalogue does not know gives lesson 0, which disables both actions.
    return LessonCatalogue::indexOfLabel(m_form.controls().lessonSelector->currentText()).value_or(0);
}

void DictationLink::updateActions()
{
    const bool lesson = selectedLesson() > 0;
    m_lesson->setEnabled(lesson);
    m_upTo->setEnabled(lesson);
}

void DictationLink::startLesson()
{
    if (const int lesson = selectedLesson(); lesson > 0)
        begin(lessonDictation(lesson));
}

void DictationLink::startLessonsUpTo()
{
    if (const int lesson = selectedLesson(); lesson > 0)
        begin(lessonDictation(lesson, true));
}

void DictationLink::start(const QStringList &glyphs)
{
    begin(dictationItems(glyphs));
}

void DictationLink::begin(QList<DictationItem> items)
{
    // An empty list starts nothing and leaves a running dictation as it is.
    if (items.isEmpty())
        return;
    if (running())
        leave();
    holdWindow();
    QWidget *canvas = m_form.controls().writingCanvas;
    m_board->setGeometry(canvas->rect());
    m_board->show();
    m_board->raise();
    m_board->setFocus(Qt::OtherFocusReason);
    m_board->setNotice({});
    m_session.emplace(std::move(items), *m_voice, m_results);
    m_session->start();
    // The reason the voice is missing shows once per link, not at every dictation.
    if (!m_voice->available() && !m_told) {
        m_told = true;
        m_board->setNotice(m_voice->unavailableReason());
    }
    showDue();
}

void DictationLink::holdWindow()
{
    m_held = std::make_unique<HeldWindow>();
    const Form1Controls &c = m_form.controls();
    // The character's own panels, and the board of the lesson's characters.
    std::vector<QWidget *> hide{c.pinyinPanel, c.strokeCountPanel, c.wordGroupPanel};
    hide.insert(hide.end(), c.tiles.begin(), c.tiles.end());
    for (QWidget *widget : hide) {
        // Each widget keeps whether it was hidden before, so one hidden already stays hidden on
        // release.
        m_held->hidden.emplace_back(widget, widget->isHidden());
        widget->hide();
    }
    // Whatever would show or play a character, or start the walk.
    for (QWidget *widget : std::initializer_list<QWidget *>{c.startButton, c.stopButton, c.aboutButton, c.helpButton,
                                                            c.automaticOption, c.manualOption, c.lessonSelector,
                                                            c.queryBox, c.queryButton, c.startVolumeBox,
                                                            c.startLessonBox}) {
        // WA_ForceDisabled records only a widget's own disabling, not one inherited from a parent,
        // so release does not re-disable a widget whose parent was disabled.
        m_held->disabled.emplace_back(widget, widget->testAttribute(Qt::WA_ForceDisabled));
        widget->setEnabled(false);
    }
    for (QAction *action : c.writingCanvas->actions()) {
        // The dictation's own actions and the separators are left alone; the two actions are
        // disabled just below and re-enabled by updateActions.
        if (action == m_lesson || action == m_upTo || action->isSeparator())
            continue;
        m_held->actions.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
    }
    m_held->focus = QApplication::focusWidget();
    m_held->walking = m_form.demoTimer().isActive();
    m_form.demoTimer().stop();
    m_lesson->setEnabled(false);
    m_upTo->setEnabled(false);
}

void DictationLink::releaseWindow()
{
    // Without a held window there is nothing to restore.
    if (!m_held)
        return;
    for (const auto &[widget, wasHidden] : m_held->hidden)
        if (widget)
            widget->setHidden(wasHidden);
    for (const auto &[widget, wasDisabled] : m_held->disabled)
        if (widget)
            widget->setEnabled(!wasDisabled);
    for (const auto &[action, wasEnabled] : m_held->actions)
        if (action)
            action->setEnabled(wasEnabled);
    if (m_held->walking)
        m_form.demoTimer().start();
    if (m_held->focus)
        m_held->focus->setFocus(Qt::OtherFocusReason);
    m_held.reset();
    updateActions();
}

void DictationLink::leave()
{
    m_wrongTimer.stop();
    m_answerTimer.stop();
    // Bumping the number makes any pending voice callback stale, even when nothing runs.
    ++m_answerNumber;
    if (!running())
        return;
    m_voice->stop();
    m_session.reset();
    m_board->hide();
    releaseWindow();
}

void DictationLink::showDue()
{
    const DictationItem &item = m_session->item();
    m_outlines.clear();
    // A glyph without stroke data gives no outlines, and the board then shows an empty grid.
    if (const std::optional<CharacterStrokes> strokes = strokesOfGlyph(item.glyph))
        for (const Stroke &stroke : strokes->strokes)
            m_outlines.push_back(stroke.outline);
    m_board->showWriting(m_outlines, u"听写 %1/%2"_s.arg(m_session->index() + 1).arg(m_session->itemCount()));
}

void DictationLink::strokeDrawn(const std::vector<QPointF> &points)
{
    if (!m_session)
        return;
    switch (m_session->strokeDrawn(points)) {
    case DictationSession::Stroke::Ignored:
        // An ignored stroke changes nothing on the board.
        return;
    case DictationSession::Stroke::Kept:
        break;
    case DictationSession::Stroke::Missed:
    case DictationSession::Stroke::Hint:
        // Both outcomes show the stroke in red with the session's reason and start the timer that
        // clears it.
        m_board->showWrong(m_session->lastReason());
        m_wrongTimer.start();
        break;
    }
    m_board->setWritten(m_session->strokesWritten());
    showAnswerOrNext();
}

void DictationLink::hint()
{
    // A negative result means no hint was given.
    if (!m_session || m_session->hint() < 0)
        return;
    m_board->setWritten(m_session->strokesWritten());
    showAnswerOrNext();
}

void DictationLink::showAnswerOrNext()
{
    if (m_session->step() != DictationSession::Step::Answer)
        return;
    const DictationItem &item = m_session->item();
    m_board->setNotice({});
    m_board->showAnswer(item.reading, item.wordGroup);
    // Each answer gets a new number. The callback starts the timer only if the link still exists,
    // the number is still current and the session still shows the answer, so a late callback
    // cannot skip a character.
    const int answer = ++m_answerNumber;
    QPointer<DictationLink> self(this);
    m_voice->say(characterUtterances(item.glyph, item.wordGroup.split(u'，', Qt::SkipEmptyParts)), [self, answer] {
        if (self && self->m_answerNumber == answer && self->m_session
            && self->m_session->step() == DictationSession::Step::Answer)
            self->m_answerTimer.start();
    });
    if (!m_voice->available())
        m_answerTimer.start();
}

void DictationLink::next()
{
    // Stopping the timer first means a click and a timeout cannot both advance.
    m_answerTimer.stop();
    if (!m_session || m_session->step() != DictationSession::Step::Answer)
        return;
    ++m_answerNumber;
    m_session->next();
    if (m_session->step() == DictationSession::Step::Writing) {
        showDue();
        return;
    }
    QStringList lines;
    QList<bool> right;
    for (const CharacterResult &result : m_session->results()) {
        lines << summaryLine(result);
        right << result.rightFirstTime();
    }
    // Write again is offered only when some character was not right at the first try.
    m_board->showSummary(summaryHeading(m_session->results()), lines, right, right.contains(false));
}

void DictationLink::repeat()
{
    // If the session has nothing to repeat, the summary stays.
    if (m_session && m_session->repeatMissed())
        showDue();
}

} // namespace tulvane
