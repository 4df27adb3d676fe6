/*
 * Draws the dictation layer and turns the pupil's mouse and keys into signals. It shows one of
 * three states: Writing, Answer or Summary. setShowing decides which buttons and which summary
 * list are visible. The show* calls set the state's data and then repaint. A stroke is collected
 * in pixels from press to release, mapped back through the inverse of dataToBoard, and emitted.
 * Because the link answers synchronously, the stroke's fate is already known when the emit
 * returns.
 */
#include "DictationBoard.h"

#include "Layout.h"
#include "Palette.h"
#include "StrokeLibrary.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor WrongInk(0xE0, 0x00, 0x00);
const QColor RightColour(0x00, 0x80, 0x00);
const QColor MistakeColour(0xC0, 0x50, 0x00);

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the board
    button->hide();
    return button;
}

} // namespace

DictationBoard::DictationBoard(QWidget *canvas)
    : QWidget(canvas)
{
    setObjectName(u"DictationBoard"_s);
    // StrongFocus lets the board take keys by tab or click; the buttons and list take none, so
    // every key reaches keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    m_sayAgain = makeButton(u"DictationSayAgain"_s, u"再听一遍"_s, this);
    m_hint = makeButton(u"DictationHint"_s, u"提示"_s, this);
    m_next = makeButton(u"DictationNext"_s, u"下一个"_s, this);
    m_repeat = makeButton(u"DictationRepeat"_s, u"再写错的字"_s, this);
    m_leave = makeButton(u"DictationLeave"_s, u"结束"_s, this);
    connect(m_sayAgain, &QPushButton::clicked, this, &DictationBoard::sayAgainAsked);
    connect(m_hint, &QPushButton::clicked, this, &DictationBoard::hintAsked);
    connect(m_next, &QPushButton::clicked, this, &DictationBoard::nextAsked);
    connect(m_repeat, &QPushButton::clicked, this, &DictationBoard::repeatAsked);
    connect(m_leave, &QPushButton::clicked, this, &DictationBoard::leaveAsked);

    m_summary = new QListWidget(this);
    m_summary->setObjectName(u"DictationSummary"_s);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setViewMode(QListView::IconMode);
    m_summary->setFlow(QListView::LeftToRight);
    m_summary->setWrapping(true);
    m_summary->setResizeMode(QListView::Adjust);
    m_summary->setMovement(QListView::Static);
    m_summary->setSelectionMode(QAbstractItemView::NoSelection);
    // Each summary item gets an 84×52 cell, laid left to right and wrapped to the list's width.
    m_summary->setGridSize(QSize(84, 52));
    m_summary->setFont(kaiti(11));
    m_summary->hide();
    setFont(kaiti(12));
    // Hidden until the link places and shows it over the canvas.
    hide();
}

QTransform DictationBoard::dataToBoard() const
{
    // The em square is the smaller side, centred. For example, a 400×300 board gives em 300 at
    // offset (50, 0).
    const double em = std::min(width(), height());
    return dataToEmSquare(QPointF((width() - em) / 2, (height() - em) / 2), em);
}

void DictationBoard::setShowing(Showing showing)
{
    m_showing = showing;
    // The next and leave buttons share one place; the states keep them from ever showing together.
    m_sayAgain->setVisible(showing == Showing::Writing);
    m_hint->setVisible(showing == Showing::Writing);
    m_next->setVisible(showing == Showing::Answer);
    m_repeat->setVisible(showing == Showing::Summary);
    m_leave->setVisible(showing == Showing::Summary);
    m_summary->setVisible(showing == Showing::Summary);
    setCursor(showing == Showing::Writing ? Qt::CrossCursor : Qt::ArrowCursor);
    placeButtons();
    update();
}

void DictationBoard::showWriting(std::vector<QPainterPath> outlines, const QString &caption)
{
    m_outlines = std::move(outlines);
    // No strokes are drawn at first; setWritten reveals the first N outlines as the session
    // accepts them.
    m_written = 0;
    m_caption = caption;
    m_drawing.clear();
    m_wrong.clear();
    setShowing(Showing::Writing);
}

void DictationBoard::setWritten(int strokes)
{
    m_written = strokes;
    update();
}

void DictationBoard::showWrong(const QString &reason)
{
    // The stroke just drawn moves into m_wrong and is drawn in red; the black one is emptied.
    m_wrong = m_drawing;
    m_wrongReason = reason;
    m_drawing.clear();
    update();
}

void DictationBoard::clearWrong()
{
    m_wrong.clear();
    m_wrongReason.clear();
    m_drawing.clear();
    update();
}

void DictationBoard::showAnswer(const QString &reading, const QString &wordGroup)
{
    // Setting m_written to the outline count makes paintEvent draw the whole character.
    m_written = int(m_outlines.size());
    m_reading = reading;
    m_wordGroup = wordGroup;
    m_drawing.clear();
    m_wrong.clear();
    m_wrongReason.clear();
    setShowing(Showing::Answer);
}

void DictationBoard::showSummary(const QString &heading, const QStringList &lines, const QList<bool> &right,
                                 bool canRepeat)
{
    m_caption = heading;
    m_summary->clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // "山 错2次": the character over how it went.
        QString text = lines[i];
        // Only the first space becomes a line break, so "山 错2次" shows as 山 over 错2次.
        text.replace(text.indexOf(u' '), 1, u'\n');
        auto *item = new QListWidgetItem(text, m_summary);
        item->setTextAlignment(Qt::AlignCenter);
        // value() gives false past the end of right, so a missing flag shows in the mistake
        // colour.
        item->setForeground(right.value(i) ? RightColour : MistakeColour);
    }
    m_repeat->setEnabled(canRepeat);
    setShowing(Showing::Summary);
}

void DictationBoard::setNotice(const QString &notice)
{
    m_notice = notice;
    update();
}

void DictationBoard::placeButtons()
{
    const int w = width();
    const int h = height();
    // For example, on a 400×300 board, the say-again button is at (320, 4), hint at (320, 34), and
    // next and leave at (320, 270). Repeat is at (4, 270), 104 wide, and the list is at (4, 56),
    // 392×206.
    const int bw = 76;
    const int bh = 26;
    m_sayAgain->setGeometry(w - bw - 4, 4, bw, bh);
    m_hint->setGeometry(w - bw - 4, 8 + bh, bw, bh);
    m_next->setGeometry(w - bw - 4, h - bh - 4, bw, bh);
    m_repeat->setGeometry(4, h - bh - 4, 104, bh);
    m_leave->setGeometry(w - bw - 4, h - bh - 4, bw, bh);
    m_summary->setGeometry(4, 56, w - 8, h - 56 - bh - 12);
}

void DictationBoard::resizeEvent(QResizeEvent *)
{
    placeButtons();
}

bool DictationBoard::event(QEvent *event)
{
    // Every key belongs to the dictation while the board has the focus: the
    // window's own shortcuts would show the character or play another.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override turns the key into an ordinary key press for this widget, so no
        // window shortcut fires.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void DictationBoard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        emit leaveAsked();
        return;
    case Qt::Key_Space:
        if (m_showing == Showing::Writing)
            emit sayAgainAsked();
        else if (m_showing == Showing::Answer)
            emit nextAsked();
        return;
    case Qt::Key_H:
        if (m_showing == Showing::Writing)
            emit hintAsked();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_showing == Showing::Answer)
            emit nextAsked();
        else if (m_showing == Showing::Summary && m_repeat->isEnabled())
            emit repeatAsked();
        return;
    default:
        // Other keys go on to the parent.
        event->ignore();
    }
}

void DictationBoard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Taking the focus on a click keeps the keys with the board after a button elsewhere had them.
    setFocus(Qt::MouseFocusReason);
    if (m_showing == Showing::Answer) {
        emit nextAsked();
        return;
    }
    if (m_showing != Showing::Writing)
        return;
    m_pressed = true;
    m_wrong.clear();
    // A new stroke starts here and any red stroke still shown goes away before the wrong timer
    // clears it.
    m_drawing.assign(1, event->position());
    update();
}

void DictationBoard::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_drawing.push_back(event->position());
    update();
}

void DictationBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // The release point is added unless it repeats the last one, so a click without moving sends a
    // single point.
    if (m_drawing.empty() || m_drawing.back() != event->position())
        m_drawing.push_back(event->position());
    // The pixels go back to stroke data through the inverse transform, so the session judges the
    // stroke in the outlines' own coordinates.
    const QTransform toData = dataToBoard().inverted();
    std::vector<QPointF> points;
    points.reserve(m_drawing.size());
    for (const QPointF &p : m_drawing)
        points.push_back(toData.map(p));
    emit strokeDrawn(points);
    // What the stroke turned out to be is shown by now: kept, or red.
    if (m_wrong.empty())
        m_drawing.clear();
    update();
}

void DictationBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double w = width();
    const double h = height();

    // The canvas's own guide grid.
    painter.setPen(QPen(toColor(GuideInk), 1, Qt::DotLine));
    // The inner rectangle spans the middle half of the width and two thirds of the height; the
    // centre lines and both diagonals cross the whole board.
    painter.drawLine(QPointF(w / 4, h / 6), QPointF(w / 4, 5 * h / 6));
    painter.drawLine(QPointF(3 * w / 4, h / 6), QPointF(3 * w / 4, 5 * h / 6));
    painter.drawLine(QPointF(w / 4, h / 6), QPointF(3 * w / 4, h / 6));
    painter.drawLine(QPointF(w / 4, 5 * h / 6), QPointF(3 * w / 4, 5 * h / 6));
    painter.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    painter.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h));
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
    painter.drawLine(QPointF(w, 0), QPointF(0, h));

    painter.setRenderHint(QPainter::Antialiasing);
    if (m_showing == Showing::Summary) {
        // A translucent white wash dims the grid behind the heading; the list widget paints its
        // items itself.
        painter.fillRect(rect(), QColor(255, 255, 255, 230));
        painter.setPen(Qt::black);
        painter.setFont(kaiti(13, true));
        painter.drawText(QRectF(8, 4, w - 16, 50), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
        return;
    }

    const QTransform toBoard = dataToBoard();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toColor(SweptInk));
    // The count is bounded by the outlines, so a written count above it draws no more than exists.
    for (int s = 0; s < m_written && s < int(m_outlines.size()); ++s)
        painter.drawPath(toBoard.map(m_outlines[size_t(s)]));

    const auto drawLine = [&painter](const std::vector<QPointF> &points, const QColor &colour) {
        if (points.empty())
            return;
        // A 9-pixel round pen; an empty stroke draws nothing.
        painter.setPen(QPen(colour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points.data(), int(points.size()));
    };
    drawLine(m_drawing, Qt::black);
    // The red stroke is drawn after the black one so it lies on top.
    drawLine(m_wrong, WrongInk);

    painter.setPen(Qt::black);
    if (m_showing == Showing::Writing) {
        painter.setFont(kaiti(11));
        painter.drawText(QRectF(6, 4, w / 2, 24), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
        // The reason shows only while a red stroke does, so clearWrong hides both together.
        if (!m_wrong.empty() && !m_wrongReason.isEmpty()) {
            painter.setPen(WrongInk);
            painter.setFont(kaiti(14, true));
            painter.drawText(QRectF(w / 2, 4, w / 2 - 6, 28), Qt::AlignRight | Qt::AlignVCenter, m_wrongReason);
            painter.setPen(Qt::black);
        }
    } else {
        // This branch is the Answer state, since Summary returned earlier.
        painter.setFont(kaiti(20, true));
        painter.drawText(QRectF(6, 2, w / 2, 40), Qt::AlignLeft | Qt::AlignVCenter, m_reading);
        painter.setFont(kaiti(13));
        painter.drawText(QRectF(6, h - 34, w - 96, 30), Qt::AlignLeft | Qt::AlignVCenter, m_wordGroup);
    }
    if (!m_notice.isEmpty()) {
        painter.setFont(kaiti(11));
        // The notice band crosses the middle of the grid over whatever the state has drawn.
        const QRectF band(4, h / 2 - 30, w - 8, 60);
        painter.fillRect(band, QColor(255, 255, 224, 235));
        painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, m_notice);
    }
}

} // namespace tulvane
