#include "PracticeLink.h"

#include "CanvasMenu.h"
#include "Form1.h"
#include "PictureBox.h"

#include <QAction>
#include <QDir>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

namespace tulvane {

namespace {

const QString OwnFrameKey = QStringLiteral("practice/ownFrame");

// The window's settings file, where the choices on the canvas's menu stay.
QSettings windowSettings()
{
    return QSettings(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                         .filePath(QStringLiteral("settings.ini")),
                     QSettings::IniFormat);
}

} // namespace

PracticeLink::PracticeLink(Form1 &form, CanvasMenu &menu, PracticeTiming timing)
    : m_form(form)
{
    PictureBox *canvas = form.controls().writingCanvas;
    m_tools = new PracticeTools(*canvas, canvas->panel(), *this, timing, &form);
    m_tools->setObjectName(QStringLiteral("PracticeTools"));
    menu.addGroup(m_tools->actions());
    m_tools->setOwnFrame(windowSettings().value(OwnFrameKey, false).toBool());
    QObject::connect(m_tools->ownFrameAction(), &QAction::toggled, m_tools, [](bool on) {
        QSettings settings = windowSettings();
        settings.setValue(OwnFrameKey, on);
        settings.sync();
    });

    const CharacterHub &hub = form.hub();
    PracticeTools *tools = m_tools;
    QObject::connect(&hub, &CharacterHub::characterStarted, tools, &PracticeTools::characterStarting);
    QObject::connect(&hub, &CharacterHub::strokeStarted, tools, &PracticeTools::strokeStarting);
    QObject::connect(&hub, &CharacterHub::characterWritten, tools, &PracticeTools::characterWritten);
    // After the window has switched the mode: the automatic mode leaves the
    // views, and either mode changes what can act.
    for (QRadioButton *option : {form.controls().automaticOption, form.controls().manualOption})
        QObject::connect(option, &QRadioButton::clicked, tools, &PracticeTools::refresh);
}

PracticeLink::~PracticeLink() = default;

bool PracticeLink::manualMode() const
{
    return !m_form.settings().automatic();
}

PenPace PracticeLink::pace() const
{
    const Strides strides = m_form.settings().strides();
    return PenPace::forStrides(strides.sweep, strides.scan);
}

void PracticeLink::replay(const CharacterScript &script)
{
    m_form.showCharacter(script);
}

} // namespace tulvane
