#include "LookupLink.h"

#include "CanvasMenu.h"
#include "HandwritingPad.h"
#include "PinyinSearch.h"
#include "Recogniser.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tulvane {

namespace {

// How many pinyin candidates the list shows; the first nine have a number key.
constexpr int ListLength = 30;
constexpr int ListHeight = 220;

} // namespace

LookupLink::LookupLink(QWidget &window, CanvasMenu &menu, std::unique_ptr<Recogniser> recogniser)
    : QObject(&window),
      m_window(window),
      m_query(window.findChild<QLineEdit *>(QStringLiteral("Text1"))),
      m_confirm(window.findChild<QPushButton *>(QStringLiteral("Command11"))),
      m_canvas(window.findChild<QWidget *>(QStringLiteral("Picture1"))),
      m_recogniser(std::move(recogniser))
{
    Q_ASSERT(m_query && m_confirm && m_canvas);
    setObjectName(QStringLiteral("LookupLink"));

    m_list = new QListWidget(&window);
    m_list->setObjectName(QStringLiteral("PinyinCandidates"));
    m_list->setFocusPolicy(Qt::NoFocus);
    QFont font = m_list->font();
    font.setPointSize(14);
    m_list->setFont(font);
    m_list->hide();
    connect(m_query, &QLineEdit::textEdited, this, &LookupLink::showPinyin);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { write(item->data(Qt::UserRole).toString()); });
    connect(m_confirm, &QPushButton::clicked, m_list, &QWidget::hide);
    m_query->installEventFilter(this);

    m_pad = new HandwritingPad(*m_recogniser, &window);
    m_pad->setWindowFlag(Qt::Tool);
    connect(m_pad, &HandwritingPad::chosen, this, &LookupLink::write);

    m_open = new QAction(QStringLiteral("手写查字"), this);
    m_open->setObjectName(QStringLiteral("OpenHandwritingPad"));
    m_open->setShortcut(Qt::Key_H);
    connect(m_open, &QAction::triggered, this, &LookupLink::openPad);
    menu.addGroup({m_open});
}

LookupLink::~LookupLink() = default;

void LookupLink::showPinyin(const QString &text)
{
    m_list->clear();
    const QList<PinyinCandidate> found = PinyinSearch::find(text, ListLength);
    if (found.isEmpty()) {
        m_list->hide();
        return;
    }
    for (qsizetype i = 0; i < found.size(); ++i) {
        const QString glyph = QString::fromUcs4(&found[i].character, 1);
        const QString number = i < 9 ? QString::number(i + 1) : QStringLiteral(" ");
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(number, glyph, found[i].reading), m_list);
        item->setData(Qt::UserRole, glyph);
    }
    // Under the box where the window has room for it, else above.
    const QSize size(m_query->width() * 2, ListHeight);
    const QPoint below = m_query->mapTo(&m_window, QPoint(0, m_query->height()));
    const QPoint above = m_query->mapTo(&m_window, QPoint(0, -ListHeight));
    m_list->setGeometry(QRect(below.y() + ListHeight <= m_window.height() ? below : above, size));
    m_list->raise();
    m_list->show();
}

void LookupLink::write(const QString &glyph)
{
    m_list->hide();
    if (!m_query->isEnabled() || glyph.isEmpty())
        return;
    m_query->setText(glyph);
    m_confirm->setEnabled(true);
    m_confirm->click();
}

void LookupLink::openPad()
{
    if (!m_query->isEnabled())
        return;  // the query, and so the lookup, works in the manual mode only
    m_pad->clear();
    const QPoint beside = m_canvas->mapToGlobal(QPoint(m_canvas->width() + 8, 0));
    m_pad->move(beside);
    m_pad->show();
    m_pad->raise();
}

bool LookupLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_query && event->type() == QEvent::KeyPress && m_list->isVisible()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int digit = key->key() - Qt::Key_0;
        // A digit after a syllable without a tone is its tone; once the tone
        // is there, 1 to 9 choose a candidate.
        const std::optional<PinyinKey> query = PinyinSearch::parseQuery(m_query->text());
        if (digit >= 1 && digit <= 9 && query && query->tone >= 0 && digit <= m_list->count()) {
            write(m_list->item(digit - 1)->data(Qt::UserRole).toString());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_list->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tulvane
