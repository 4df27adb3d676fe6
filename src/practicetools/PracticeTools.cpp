#include "PracticeTools.h"

#include "CanvasOverlay.h"
#include "CanvasStrokes.h"
#include "Palette.h"
#include "Panel.h"
#include "Presentation.h"
#include "StepView.h"
#include "StrokeLibrary.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QWidget>

namespace tulvane {

namespace {

// The pen's animation time per frame of the hint, whatever the timer's
// interval: the hint runs at the pen's pace on screen.
constexpr StrokePen::Duration HintFrameTime = std::chrono::microseconds(16667);

} // namespace

PracticeTools::PracticeTools(QWidget &canvasWidget, Panel &canvas, PracticeHost &host, PracticeTiming timing,
                             QObject *parent)
    : QObject(parent)
    , m_canvasWidget(canvasWidget)
    , m_canvas(canvas)
    , m_host(host)
    , m_timing(timing)
    , m_overlay(new CanvasOverlay(&canvasWidget))
{
    m_replay = addAction(QStringLiteral("ReplayAction"), QStringLiteral("重播"), Qt::Key_Space, &PracticeTools::replay);
    m_forward = addAction(QStringLiteral("StepForwardAction"), QStringLiteral("逐笔：下一笔"), Qt::Key_Right,
                          &PracticeTools::stepForward);
    m_back = addAction(QStringLiteral("StepBackAction"), QStringLiteral("逐笔：上一笔"), Qt::Key_Left,
                       &PracticeTools::stepBack);
    m_practice = addAction(QStringLiteral("PracticeAction"), QStringLiteral("书写练习"), Qt::Key_P,
                           &PracticeTools::startPractice);
    m_ownFrame = new QAction(QStringLiteral("练习：按自己写的大小和位置判断"), this);
    m_ownFrame->setObjectName(QStringLiteral("OwnFrameAction"));
    m_ownFrame->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_P));
    m_ownFrame->setCheckable(true);
    m_actions.append(m_ownFrame);
    m_leave = addAction(QStringLiteral("LeaveAction"), QStringLiteral("结束逐笔或练习"), Qt::Key_Escape,
                        &PracticeTools::leave);

    m_wrongTimer.setSingleShot(true);
    m_wrongTimer.setInterval(m_timing.wrongStroke);
    connect(&m_wrongTimer, &QTimer::timeout, this, [this] {
        m_overlay->clearStroke();
        if (!m_reason.isEmpty() && m_overlay->message() == m_reason)
            m_overlay->setMessage({});
    });
    m_endTimer.setSingleShot(true);
    m_endTimer.setInterval(m_timing.endMessage);
    connect(&m_endTimer, &QTimer::timeout, this, &PracticeTools::leave);
    m_hintTimer.setInterval(m_timing.hintFrame);
    connect(&m_hintTimer, &QTimer::timeout, this, &PracticeTools::advanceHint);
    connect(m_overlay, &CanvasOverlay::strokeDrawn, this, &PracticeTools::practiseStroke);
    refresh();
}

PracticeTools::~PracticeTools() = default;

QAction *PracticeTools::addAction(const QString &objectName, const QString &text, const QKeySequence &key,
                                  void (PracticeTools::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(objectName);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    m_actions.append(action);
    return action;
}

QList<QAction *> PracticeTools::actions() const
{
    return m_actions;
}

bool PracticeTools::ownFrame() const
{
    return m_ownFrame->isChecked();
}

void PracticeTools::setOwnFrame(bool on)
{
    m_ownFrame->setChecked(on);
}

bool PracticeTools::ready() const
{
    return m_written.has_value() && m_host.manualMode();
}

void PracticeTools::refresh()
{
    const bool canAct = ready();
    m_replay->setEnabled(canAct);
    m_forward->setEnabled(canAct && m_strokes != nullptr);
    m_back->setEnabled(canAct && m_strokes != nullptr);
    m_practice->setEnabled(canAct && m_strokes != nullptr);
    m_leave->setEnabled(m_mode != Mode::Idle);
    if (!m_host.manualMode() && m_mode != Mode::Idle)
        leave();
}

void PracticeTools::characterStarting(const CharacterScript &script)
{
    leave();
    m_written.reset();
    m_strokes.reset();
    m_map.reset();
    m_writing = script.Sweeps.empty() ? script.Strokes : nullptr;
    m_overlay->setCaption({});
    refresh();
}

void PracticeTools::strokeStarting(int stroke)
{
    if (!m_writing || stroke < 0 || stroke >= static_cast<int>(m_writing->strokes.size()))
        return;
    m_overlay->setCaption(strokeCaption(stroke, m_writing->strokes[static_cast<std::size_t>(stroke)].type));
}

void PracticeTools::characterWritten(const CharacterScript &script)
{
    m_writing.reset();
    m_overlay->setCaption({});
    m_written = script;
    m_strokes = CanvasStrokes::strokesOf(script);
    m_map.reset();
    refresh();
    // A button that was clicked to show the character would keep Space and
    // the arrows; the canvas takes the focus from it, so that the keys reach
    // the tools. A text box keeps the focus for the next character.
    const QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == m_canvasWidget.window() && qobject_cast<const QAbstractButton *>(focus))
        m_canvasWidget.setFocus(Qt::OtherFocusReason);
}

bool PracticeTools::prepareMap()
{
    if (!ready() || !m_strokes)
        return false;
    if (!m_map) {
        // Taken while the canvas shows the written character whole.
        m_map = std::make_unique<CanvasStrokes>(*m_strokes, *m_written, m_canvas, m_canvas.image());
    }
    return true;
}

void PracticeTools::setMode(Mode mode)
{
    m_mode = mode;
    m_overlay->setCollecting(mode == Mode::Practice);
    refresh();
}

void PracticeTools::repaintCanvas()
{
    m_canvasWidget.update();
}

void PracticeTools::leave()
{
    m_wrongTimer.stop();
    m_endTimer.stop();
    m_hintTimer.stop();
    m_hintPen.reset();
    m_session.reset();
    if (m_mode == Mode::Idle)
        return;
    if (m_map)
        m_map->restore(m_canvas);
    m_overlay->setCaption({});
    m_overlay->setMessage({});
    setMode(Mode::Idle);
    repaintCanvas();
}

void PracticeTools::replay()
{
    if (!ready())
        return;
    const CharacterScript script = *m_written;
    leave();
    m_host.replay(script);
}

void PracticeTools::showStep(int stroke)
{
    if (m_mode != Mode::Steps && m_mode != Mode::Idle) {
        leave();
    }
    if (!prepareMap())
        return;
    m_step = std::clamp(stroke, 0, m_map->strokeCount() - 1);
    setMode(Mode::Steps);
    paintSteps(m_map->map(), m_canvas, m_step);
    m_overlay->setCaption(strokeCaption(m_step, m_strokes->strokes[static_cast<std::size_t>(m_step)].type));
    repaintCanvas();
}

void PracticeTools::stepForward()
{
    showStep(m_mode == Mode::Steps ? m_step + 1 : 0);
}

void PracticeTools::stepBack()
{
    showStep(m_mode == Mode::Steps ? m_step - 1 : static_cast<int>(m_strokes ? m_strokes->strokes.size() : 1) - 1);
}

void PracticeTools::setResultSink(ResultSink *sink, std::function<QDateTime()> clock)
{
    m_results = sink;
    m_clock = std::move(clock);
}

void PracticeTools::startPractice()
{
    leave();
    if (!prepareMap())
        return;
    std::vector<JudgedStroke> strokes;
    for (const Stroke &stroke : m_strokes->strokes)
        strokes.push_back({stroke.median, stroke.type});
    m_session = std::make_unique<PracticeSession>(
        std::move(strokes), ownFrame() ? PracticeSession::Frame::Own : PracticeSession::Frame::Data);
    m_sessionStart = QDateTime();
    m_step = 0;
    for (int stroke = 0; stroke < m_map->strokeCount(); ++stroke)
        paintStroke(m_map->map(), m_canvas, stroke, FaintCopyInk);
    setMode(Mode::Practice);
    showDueCaption();
    repaintCanvas();
}

void PracticeTools::showDueCaption()
{
    const int due = m_session->current();
    m_overlay->setCaption(QStringLiteral("书写练习  ")
                          + strokeCaption(due, m_strokes->strokes[static_cast<std::size_t>(due)].type));
}

void PracticeTools::practiseStroke(const std::vector<QPointF> &points)
{
    if (m_mode != Mode::Practice || !m_session)
        return;
    const std::vector<QPointF> drawn = m_map->toData(points);

    const int due = m_session->current();
    const QDateTime drawnAt = m_clock ? m_clock() : QDateTime();
    const PracticeSession::Outcome outcome = m_session->submit(drawn);
    if (outcome != PracticeSession::Outcome::Ignored && !m_sessionStart.isValid())
        m_sessionStart = drawnAt;
    switch (outcome) {
    case PracticeSession::Outcome::Ignored:
        m_overlay->clearStroke();
        return;
    case PracticeSession::Outcome::Accepted:
        m_overlay->clearStroke();
        paintStroke(m_map->map(), m_canvas, due, SweptInk);
        repaintCanvas();
        break;
    case PracticeSession::Outcome::Missed:
        showWrong();
        return;
    case PracticeSession::Outcome::Hint:
        showWrong();
        m_hintStroke = due;
        startHint();
        return;
    }
    m_step = m_session->current();
    if (m_session->finished())
        finishPractice();
    else
        showDueCaption();
}

void PracticeTools::showWrong()
{
    m_overlay->showWrongStroke();
    m_reason = verdictReason(m_session->lastVerdict());
    if (!m_reason.isEmpty())
        m_overlay->setMessage(m_reason);
    m_wrongTimer.start();
}

void PracticeTools::startHint()
{
    setMode(Mode::Hint);
    // The pen recolours only black pixels: the stroke of the hint turns black
    // and is written in blue, the others stay as they are.
    paintStroke(m_map->map(), m_canvas, m_hintStroke, StrokeInk);
    m_hintPen = std::make_unique<StrokePen>(m_map->map(), m_canvas, m_host.pace());
    m_hintTime = m_hintPen->strokeStart(m_hintStroke);
    m_hintPen->advanceTo(m_hintTime);
    repaintCanvas();
    m_hintTimer.start();
}

void PracticeTools::advanceHint()
{
    m_hintTime += HintFrameTime;
    const StrokePen::Duration end = m_hintPen->strokeEnd(m_hintStroke);
    m_hintPen->advanceTo(std::min(m_hintTime, end));
    repaintCanvas();
    if (m_hintTime < end)
        return;
    m_hintTimer.stop();
    m_hintPen.reset();
    paintStroke(m_map->map(), m_canvas, m_hintStroke, SweptInk);
    m_step = m_session->current();
    if (m_session->finished()) {
        finishPractice();
        return;
    }
    setMode(Mode::Practice);
    showDueCaption();
}

void PracticeTools::finishPractice()
{
    setMode(Mode::Finished);
    if (m_results && m_written && m_clock) {
        CharacterResult result;
        result.glyph = m_written->Glyph;
        result.mode = LearningMode::Practice;
        result.startedAt = m_sessionStart.isValid() ? m_sessionStart : m_clock();
        result.duration = std::chrono::milliseconds(std::max<qint64>(0, result.startedAt.msecsTo(m_clock())));
        const std::vector<int> &mistakes = m_session->mistakesPerStroke();
        result.mistakesPerStroke = QList<int>(mistakes.begin(), mistakes.end());
        result.hinted = m_session->hinted();
        m_results->record(result);
    }
    m_overlay->setCaption({});
    m_overlay->setMessage(practiceEndMessage(m_session->mistakes()));
    m_endTimer.start();
}

} // namespace tulvane
