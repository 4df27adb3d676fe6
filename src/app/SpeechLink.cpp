#include "SpeechLink.h"

#include "AfterFirstPaint.h"
#include "CanvasMenu.h"
#include "CharacterHub.h"
#include "EspeakSpeech.h"
#include "ReadingAloud.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QToolTip>
#include <QWidget>

namespace tulvane {

SpeechLink::SpeechLink(QWidget &canvas, CanvasMenu &menu, CharacterHub &hub,
                       std::unique_ptr<SpeechService> voice, QObject *parent)
    : QObject(parent),
      m_voice(voice ? std::move(voice) : std::make_unique<EspeakSpeech>()),
      m_settings(std::make_unique<QSettings>(
          QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("settings.ini")),
          QSettings::IniFormat)),
      m_reading(new ReadingAloud(*m_voice, *m_settings, this))
{
    m_say = new QAction(QStringLiteral("读一读"), this);
    m_say->setObjectName(QStringLiteral("SayAction"));
    m_say->setShortcut(QKeySequence(Qt::Key_R));
    m_afterWriting = new QAction(QStringLiteral("写完读一读"), this);
    m_afterWriting->setObjectName(QStringLiteral("SayAfterWritingAction"));
    m_afterWriting->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_R));
    m_afterWriting->setCheckable(true);
    m_afterWriting->setChecked(m_reading->afterWriting());
    menu.addGroup({m_say, m_afterWriting});

    ReadingAloud *reading = m_reading;
    connect(&hub, &CharacterHub::characterStarted, this, [this](const CharacterScript &script) {
        m_glyph = script.Glyph;
        m_words = script.WordGroup;
    });
    connect(m_say, &QAction::triggered, reading, [this] {
        if (!m_glyph.isEmpty())
            m_reading->sayCharacter(m_glyph, m_words);
    });
    connect(m_afterWriting, &QAction::toggled, reading, &ReadingAloud::setAfterWriting);
    connect(&hub, &CharacterHub::characterWritten, reading, [reading](const CharacterScript &script) {
        reading->characterWritten(script.Glyph, script.WordGroup);
    });
    // The voice gets ready once the window is on the screen, not before.
    SpeechService *voiceToPrepare = m_voice.get();
    runAfterFirstPaint(canvas, *this, [voiceToPrepare] { voiceToPrepare->prepare(); });
    QWidget *shown = &canvas;
    connect(reading, &ReadingAloud::unavailable, shown, [shown](const QString &reason) {
        QToolTip::showText(shown->mapToGlobal(shown->rect().center()), reason, shown);
    });
}

SpeechLink::~SpeechLink()
{
    delete m_reading;  // before the voice and settings it uses
    m_voice->stop();
}

} // namespace tulvane
