#include "ProgressLink.h"

#include "ExportFiles.h"
#include "ExportMenus.h"
#include "MessageBoxes.h"
#include "PictureTile.h"
#include "ProgressReport.h"
#include "ProgressStore.h"
#include "PupilProgress.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// The tile's mark: a hollow star while a character is being learnt, a gold
// one once it is known, nothing before it is tried.
CornerMark markOf(CharacterState state)
{
    switch (state) {
    case CharacterState::NotTried:
        break;
    case CharacterState::Learning:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xE0, 0x60, 0x00)};
    case CharacterState::Known:
        return {QColor(0xFF, 0xC0, 0x00), QColor(0xA0, 0x50, 0x00)};
    }
    return {};
}

QString askPupilName(QWidget *parent)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, u"添加学生"_s,
                                               u"学生的名字（最多%1个字）："_s.arg(ProgressStore::LongestPupilName),
                                               QLineEdit::Normal, QString(), &ok);
    return ok ? name : QString();
}

// What the file will say before it is open: the pupil asked for, when the
// name is one.
QString startingPupil(const QString &asked)
{
    return ProgressStore::pupilName(asked).value_or(ProgressStore::defaultPupil());
}

QString titled(const QString &title, const QString &pupil)
{
    return u"%1 — %2"_s.arg(title, pupil);
}

} // namespace

ProgressLink::ProgressLink(QWidget &window, const QString &title, QComboBox &selector,
                           std::vector<PictureTile *> tiles, MessageBoxes &boxes, const ProgressOptions &options)
    : QObject(&window)
    , m_window(window)
    , m_title(title)
    , m_startingPupil(options.pupil)
    , m_file(options.file.isEmpty() ? ProgressStore::defaultPath() : options.file)
    , m_tiles(std::move(tiles))
    , m_boxes(boxes)
    , m_clock(options.clock)
    , m_dialogs(std::make_unique<QtExportDialogs>())
    , m_askName(askPupilName)
{
    setObjectName(u"ProgressLink"_s);
    for (PictureTile *tile : m_tiles) {
        tile->setMarker([this](const QString &glyph) {
            return m_progress ? markOf(m_progress->state(glyph)) : CornerMark();
        });
    }

    // Below the exports in the selector's menu.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_pupilMenu = new QMenu(&window);
    m_pupilAction = new QAction(this);
    m_pupilAction->setObjectName(u"PupilMenu"_s);
    m_pupilAction->setMenu(m_pupilMenu);
    m_reviewAction = new QAction(this);
    m_reviewAction->setObjectName(u"ReviewAction"_s);
    m_reviewAction->setVisible(false);
    connect(m_reviewAction, &QAction::triggered, this, &ProgressLink::review);
    m_reportPdf = new QAction(u"学习报告（PDF）…"_s, this);
    m_reportPdf->setObjectName(u"SaveReportPdf"_s);
    connect(m_reportPdf, &QAction::triggered, this, [this] { saveReport(true); });
    m_reportCsv = new QAction(u"学习报告（CSV）…"_s, this);
    m_reportCsv->setObjectName(u"SaveReportCsv"_s);
    connect(m_reportCsv, &QAction::triggered, this, [this] { saveReport(false); });
    selector.addActions({separator, m_pupilAction, m_reviewAction, m_reportPdf, m_reportCsv});
    selector.setContextMenuPolicy(Qt::ActionsContextMenu);
    // What is due changes with the time: counted again as the menu opens.
    if (QLineEdit *field = selector.lineEdit())
        field->installEventFilter(this);

    progressChanged();
}

void ProgressLink::open()
{
    if (m_progress)
        return;
    m_store = std::make_unique<ProgressStore>(m_file);
    if (const std::optional<ProgressStore::MovedAside> moved = m_store->movedAside()) {
        tellProblem(u"学习记录文件无法读取，已移到\n%1\n现在重新开始记录。"_s.arg(QDir::toNativeSeparators(moved->to)));
        m_problemTold = false;  // a later problem with the new file is told too
    }
    m_store->setProblemHandler([this](const QString &problem) {
        qWarning("tulvane: %s", qUtf8Printable(problem));
        tellProblem(u"学习记录无法保存，这次的练习不会被记住。"_s);
    });
    auto progress = std::make_unique<PupilProgress>(*m_store);
    if (!m_startingPupil.isEmpty())
        progress->setPupil(m_startingPupil);
    progress->setChangeHandler([this](const QString &) { progressChanged(); });
    m_progress = std::move(progress);
    progressChanged();
    Q_EMIT opened();
}

PupilProgress &ProgressLink::progress()
{
    open();
    return *m_progress;
}

void ProgressLink::record(const CharacterResult &result)
{
    progress().record(result);
}

QString ProgressLink::pupil() const
{
    if (m_progress)
        return m_progress->pupil();
    return startingPupil(m_startingPupil);
}

QString ProgressLink::startingTitle(const QString &title, const ProgressOptions &options)
{
    return titled(title, startingPupil(options.pupil));
}

// The window's tiles go before its children: no marker outlives this.
ProgressLink::~ProgressLink() = default;

bool ProgressLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        open();
        refreshMenu();
    }
    return QObject::eventFilter(watched, event);
}

void ProgressLink::setReviewRunner(std::function<void(const QStringList &)> runner)
{
    m_runReview = std::move(runner);
    refreshMenu();
}

void ProgressLink::setDialogs(std::unique_ptr<ExportDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void ProgressLink::setNameAsker(std::function<QString(QWidget *)> asker)
{
    m_askName = std::move(asker);
}

bool ProgressLink::choosePupil(const QString &name)
{
    return progress().setPupil(name);
}

void ProgressLink::addPupil()
{
    const QString typed = m_askName(&m_window);
    if (typed.isEmpty())
        return;
    const std::optional<QString> name = ProgressStore::pupilName(typed);
    if (!name) {
        m_boxes.critical(&m_window, u"添加学生"_s,
                         u"名字要有1到%1个字，写在一行里。"_s.arg(ProgressStore::LongestPupilName));
        return;
    }
    progress().setPupil(*name);
}

void ProgressLink::review()
{
    const QStringList due = progress().dueCharacters(m_clock());
    if (m_runReview && !due.isEmpty())
        m_runReview(due);
}

void ProgressLink::saveReport(bool pdf)
{
    const QString pupil = progress().pupil();
    const QString path = m_dialogs->saveFileName(&m_window, u"保存学习报告"_s,
                                                 u"学习报告-%1.%2"_s.arg(pupil, pdf ? u"pdf"_s : u"csv"_s),
                                                 pdf ? u"PDF (*.pdf)"_s : u"CSV (*.csv)"_s);
    if (path.isEmpty())
        return;
    QString error;
    bool saved = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ProgressReport report(pupil, m_progress->progress(), m_clock());
        const QByteArray bytes = pdf ? report.toPdf() : report.toCsv();
        if (bytes.isEmpty())
            error = u"the report could not be made"_s;
        else
            saved = writeWholeFile(path, bytes, error);
        QApplication::restoreOverrideCursor();
    }
    if (!saved)
        tellCannotSave(m_boxes, &m_window, path, error);
}

void ProgressLink::progressChanged()
{
    refreshTitle();
    refreshMenu();
    refreshTiles();
}

void ProgressLink::refreshTitle()
{
    m_window.setWindowTitle(titled(m_title, pupil()));
}

void ProgressLink::refreshMenu()
{
    const QString current = pupil();
    m_pupilAction->setText(u"学生：%1"_s.arg(current));
    m_pupilMenu->clear();
    auto *group = new QActionGroup(m_pupilMenu);
    for (const QString &name : m_store ? m_store->pupils() : QStringList{current}) {
        QAction *pick = m_pupilMenu->addAction(name);
        pick->setObjectName(u"Pupil:"_s + name);
        pick->setCheckable(true);
        pick->setChecked(name == current);
        group->addAction(pick);
        connect(pick, &QAction::triggered, this, [this, name] { choosePupil(name); });
    }
    m_pupilMenu->addSeparator();
    QAction *add = m_pupilMenu->addAction(u"添加学生…"_s);
    add->setObjectName(u"AddPupil"_s);
    connect(add, &QAction::triggered, this, &ProgressLink::addPupil);

    const qsizetype due = m_progress ? m_progress->dueCharacters(m_clock()).size() : 0;
    m_reviewAction->setText(u"复习（%1个字）"_s.arg(due));
    m_reviewAction->setEnabled(due > 0);
    m_reviewAction->setVisible(bool(m_runReview));
}

void ProgressLink::refreshTiles()
{
    for (PictureTile *tile : m_tiles)
        tile->refreshMark();
}

void ProgressLink::tellProblem(const QString &text)
{
    if (std::exchange(m_problemTold, true))
        return;
    // After the window is up, not in the middle of what went wrong.
    QTimer::singleShot(0, this, [this, text] { m_boxes.critical(&m_window, u"学习记录"_s, text); });
}

} // namespace tulvane
