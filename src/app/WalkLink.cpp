#include "WalkLink.h"

#include "CharacterRecords.h"
#include "ClickableLineEdit.h"
#include "Form1.h"
#include "LessonCatalogue.h"
#include "LessonRunPlan.h"
#include "PictureBox.h"
#include "WalkRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tulvane {

WalkLink::WalkLink(Form1 &form, std::chrono::milliseconds interval)
    : QObject(&form)
    , m_form(form)
{
    const Form1Controls &c = m_form.controls();
    WalkHost &host = *this;
    m_walk = new Walk(Walk::Displays{c.volumeDisplay->panel(), c.lessonNumberDisplay->panel()}, host, interval, this);

    connect(&m_form.demonstration(), &Demonstration::busyChanged, this, [this](bool busy) {
        setStopAndExitBusy(busy);
        if (busy)
            showPositionDisplays();
    });
    connect(c.startButton, &QPushButton::clicked, this, &WalkLink::startWalk);
    connect(c.stopButton, &QPushButton::clicked, this, &WalkLink::stopWalk);
    connect(m_walk, &Walk::tickStarting, this, [c] { c.infoText->hide(); });
    connect(m_walk, &Walk::walkEnded, this, &WalkLink::stopWalk);
    connect(c.automaticOption, &QRadioButton::clicked, this, &WalkLink::chooseAutomaticMode);
    connect(c.manualOption, &QRadioButton::clicked, this, &WalkLink::chooseManualMode);
    connect(c.startLessonBox, &ClickableLineEdit::clicked, this, [c] { c.startLessonBox->clear(); });
    connect(c.startVolumeBox, &QLineEdit::textChanged, this, [c](const QString &text) {
        const QString kept = volumeBoxAfterChange(text);
        if (kept != text)
            c.startVolumeBox->setText(kept);
    });
    connect(c.startVolumeBox, &ClickableLineEdit::clicked, this,
            [c] { c.startVolumeBox->setText(volumeBoxAfterClick(c.startVolumeBox->text())); });
}

WalkLink::~WalkLink() = default;

// ---- Busy controls and the position displays -------------------------------

void WalkLink::setStopAndExitBusy(bool busy)
{
    const Form1Controls &c = m_form.controls();
    c.stopButton->setText(busy ? QStringLiteral("稍侯") : QStringLiteral("停止"));
    c.stopButton->setEnabled(!busy);
    c.exitButton->setText(busy ? QStringLiteral("稍侯") : QStringLiteral("退出"));
    c.exitButton->setEnabled(!busy);
}

void WalkLink::showPositionDisplays()
{
    const Form1Controls &c = m_form.controls();
    c.startLessonBox->hide();
    c.lessonNumberDisplay->show();
    c.startVolumeBox->hide();
    c.volumeDisplay->show();
    // By hand, the walk's cursor says nothing about the character: show where
    // the walk would teach it instead.
    if (m_form.settings().automatic())
        m_walk->showPosition();
    else
        m_walk->showPositionOf(m_form.demonstration().playingGlyph());
}

// ---- Start and Stop --------------------------------------------------------

void WalkLink::startWalk()
{
    const Form1Controls &c = m_form.controls();
    m_form.preparePinyinPanel();
    c.infoText->hide();
    m_form.enablePauseTimer();
    Panel &pinyin = c.pinyinPanel->panel();
    pinyin.clear();
    pinyin.setFontPointSize(50);
    pinyin.print(QStringLiteral("请稍候"));

    const QString lessonText = m_walk->start(c.startVolumeBox->text(), c.startLessonBox->text());
    if (lessonText != c.startLessonBox->text())
        c.startLessonBox->setText(lessonText);

    if (m_form.settings().automatic()) {
        if (!m_walk->timer().isActive())
            m_walk->timer().start();
        c.lessonLabelPanel->show();
        c.lessonSelector->hide();
        return;
    }
    c.lessonLabelPanel->hide();
    c.lessonSelector->show();
    c.lessonSelector->setEditText(LessonCatalogue::label(1));
    m_form.board().ShowLesson(1);
    if (const std::optional<CharacterScript> first = CharacterRecords::forTile(1, 1))
        m_form.demonstration().PlayScript(*first);
}

void WalkLink::stopWalk()
{
    const Form1Controls &c = m_form.controls();
    m_walk->timer().stop();
    c.startLessonBox->show();
    c.lessonNumberDisplay->panel().clear();
    c.lessonNumberDisplay->hide();
    c.volumeDisplay->hide();
    c.startVolumeBox->show();
    m_form.pauseTimer().stop();
}

// ---- Walk host -----------------------------------------------------------

QString WalkLink::lessonBoxText() const
{
    return m_form.controls().startLessonBox->text();
}

void WalkLink::setLessonBoxText(const QString &text)
{
    m_form.controls().startLessonBox->setText(text);
}

void WalkLink::setVolumeBoxText(const QString &text)
{
    m_form.controls().startVolumeBox->setText(text);
}

bool WalkLink::mayTick() const
{
    return !m_form.demonstration().playing() && !m_form.ending();
}

void WalkLink::setBusy(bool busy)
{
    if (busy)
        m_form.demonstration().BeginDemonstration();
    else
        m_form.demonstration().RestoreButtons();
}

void WalkLink::playLesson(int lesson)
{
    const LessonRunPlan plan = planLessonRun(lesson);
    Panel &label = m_form.controls().lessonLabelPanel->panel();
    label.clear();
    label.print(plan.label);
    if (plan.clearBoardFirst)
        m_form.board().ClearBoard();
    m_form.board().ShowLesson(lesson);
    for (const CharacterScript &record : plan.records)
        m_form.demonstration().PlayScript(record);
}

bool WalkLink::manualMode() const
{
    return m_form.controls().manualOption->isChecked();
}

// ---- The mode options --------------------------------------------------------

void WalkLink::chooseAutomaticMode()
{
    const Form1Controls &c = m_form.controls();
    m_form.settings().setAutomatic(true);
    c.lessonNumberDisplay->hide();
    c.startLessonBox->show();
    c.queryBox->clear();
    c.queryBox->setEnabled(false);
    c.queryButton->setEnabled(false);
    c.startPositionFrame->setEnabled(true);
    c.queryInputFrame->setEnabled(false);
    c.volumeDisplay->hide();
    c.startVolumeBox->show();
}

void WalkLink::chooseManualMode()
{
    const Form1Controls &c = m_form.controls();
    c.lessonNumberDisplay->show();
    c.volumeDisplay->show();
    c.startVolumeBox->hide();
    m_walk->timer().stop();
    m_form.pauseTimer().stop();
    c.queryBox->setEnabled(true);
    c.startPositionFrame->setEnabled(false);
    c.queryInputFrame->setEnabled(true);
    c.startLessonBox->hide();
    m_form.settings().setAutomatic(false);
    c.lessonLabelPanel->hide();
    c.lessonSelector->show();
    c.lessonSelector->setEditText(LessonCatalogue::label(1));
    m_form.board().ShowLesson(1);
}

} // namespace tulvane
