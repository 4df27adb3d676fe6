/*
 * Shows a square pad where strokes are drawn with the mouse and a grid of candidate buttons for
 * the character drawn. A HandwritingLookup owned by the pad holds the ink and the candidates. The
 * canvas is a bare QWidget whose mouse and paint events the pad takes through its event filter;
 * each press, move and release goes to the lookup. After a finished stroke, an undo or a clear,
 * showCandidates refreshes the buttons from the lookup and repaints the canvas.
 */
#include "HandwritingPad.h"

#include "HandwritingLookup.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tulvane {

namespace {

constexpr int PadSide = 300;

} // namespace

// The lookup is told the pad's side, so the points it gets are canvas pixels from 0 to 300.
HandwritingPad::HandwritingPad(const Recogniser &recogniser, QWidget *parent)
    : QWidget(parent), m_lookup(std::make_unique<HandwritingLookup>(recogniser, Candidates))
{
    setObjectName(QStringLiteral("HandwritingPad"));
    setWindowTitle(QStringLiteral("手写查字"));
    m_lookup->setBox(QSizeF(PadSide, PadSide));

    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("PadCanvas"));
    m_canvas->setFixedSize(PadSide, PadSide);
    // WA_StaticContents lets Qt skip repainting the old area of the canvas on a resize, which fits
    // its fixed size.
    m_canvas->setAttribute(Qt::WA_StaticContents);
    m_canvas->installEventFilter(this);
    m_canvas->setCursor(Qt::CrossCursor);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("PadNotice"));
    m_notice->setWordWrap(true);

    auto *grid = new QGridLayout;
    // Ten candidates fill two rows of five (row i / 5, column i % 5). Every button starts disabled
    // and empty.
    for (int i = 0; i < Candidates; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("PadCandidate%1").arg(i + 1));
        QFont font = button->font();
        font.setPointSize(18);
        button->setFont(font);
        button->setFixedSize(52, 52);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, button] {
            // Buttons with no candidate are emptied and disabled; the empty-text check still keeps
            // chosen() from firing with nothing.
            if (!button->text().isEmpty())
                Q_EMIT chosen(button->text());
        });
        grid->addWidget(button, i / 5, i % 5);
        m_buttons.append(button);
    }

    auto *undo = new QPushButton(QStringLiteral("退一笔"), this);
    undo->setObjectName(QStringLiteral("PadUndo"));
    connect(undo, &QPushButton::clicked, this, [this] {
        m_lookup->undo();
        showCandidates();
    });
    auto *clearButton = new QPushButton(QStringLiteral("清除"), this);
    clearButton->setObjectName(QStringLiteral("PadClear"));
    connect(clearButton, &QPushButton::clicked, this, &HandwritingPad::clear);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(undo);
    buttons->addWidget(clearButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 0, Qt::AlignHCenter);
    layout->addWidget(m_notice);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

HandwritingPad::~HandwritingPad() = default;

// The notice is set each time the pad is shown, so a model that becomes available later replaces
// the reason on the next showing.
void HandwritingPad::setVisible(bool visible)
{
    // Asked only now: the recogniser opens its model when first asked, and
    // the pad is made with the window but seldom opened.
    if (visible) {
        m_notice->setText(m_lookup->available() ? QStringLiteral("在方格里写一个字，再点下面的字。")
                                                : m_lookup->unavailableReason());
    }
    QWidget::setVisible(visible);
}

void HandwritingPad::clear()
{
    m_lookup->clear();
    showCandidates();
}

// Buttons beyond the number of candidates are emptied and disabled; candidates beyond the ten
// buttons are not shown.
void HandwritingPad::showCandidates()
{
    const QList<Candidate> &candidates = m_lookup->candidates();
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(i < candidates.size() ? candidates[i].glyph : QString());
        m_buttons[i]->setEnabled(i < candidates.size());
    }
    m_canvas->update();
}

bool HandwritingPad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = mouse->position();
        // Presses and releases count only for the left button, while every move goes to the
        // lookup. A release ends the stroke only while the lookup is drawing, and only then are
        // the candidates refreshed, once per finished stroke.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            m_lookup->press(at);
        else if (event->type() == QEvent::MouseMove)
            m_lookup->move(at);
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                 m_lookup->drawing()) {
            m_lookup->release(at);
            showCandidates();
        }
        m_canvas->update();
        // Every mouse event on the canvas is consumed here, so the canvas's own handlers never see
        // it.
        return true;
    }
    case QEvent::Paint: {
        QPainter painter(m_canvas);
        painter.fillRect(m_canvas->rect(), Qt::white);
        // The 田字格 guide: a frame and dashed middle lines.
        painter.setPen(QPen(QColor(200, 80, 80), 2));
        // The 2-pixel frame is inset by one pixel so that all of it falls inside the canvas.
        painter.drawRect(m_canvas->rect().adjusted(1, 1, -1, -1));
        painter.setPen(QPen(QColor(220, 150, 150), 1, Qt::DashLine));
        painter.drawLine(PadSide / 2, 0, PadSide / 2, PadSide);
        painter.drawLine(0, PadSide / 2, PadSide, PadSide / 2);
        // Antialiasing is turned on only after the guide is drawn, so the grid lines stay crisp
        // and only the ink is smoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const InkStroke &stroke : m_lookup->strokes()) {
            // A one-point stroke, a tap, is drawn as a point; the round cap of the 8-pixel pen
            // makes it a dot.
            if (stroke.size() == 1) {
                painter.drawPoint(stroke.first());
                continue;
            }
            QPainterPath path(stroke.first());
            for (qsizetype i = 1; i < stroke.size(); ++i)
                path.lineTo(stroke[i]);
            painter.drawPath(path);
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace tulvane
