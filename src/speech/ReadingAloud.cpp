#include "ReadingAloud.h"

#include "SpeechService.h"
#include "SpokenText.h"

#include <QSettings>

namespace tulvane {

namespace {

const QString AfterWritingKey = QStringLiteral("speech/afterWriting");

} // namespace

ReadingAloud::ReadingAloud(SpeechService &voice, QSettings &settings, QObject *parent)
    : QObject(parent), m_voice(voice), m_settings(settings)
{
}

void ReadingAloud::sayCharacter(const QString &glyph, const QString &wordGroup)
{
    if (!m_voice.available()) {
        if (!std::exchange(m_told, true))
            emit unavailable(m_voice.unavailableReason());
        return;
    }
    m_voice.say(characterUtterances(glyph, wordGroup.split(u'，', Qt::SkipEmptyParts)));
}

void ReadingAloud::characterWritten(const QString &glyph, const QString &wordGroup)
{
    if (afterWriting())
        sayCharacter(glyph, wordGroup);
}

bool ReadingAloud::afterWriting() const
{
    return m_settings.value(AfterWritingKey, false).toBool();
}

void ReadingAloud::setAfterWriting(bool on)
{
    m_settings.setValue(AfterWritingKey, on);
    m_settings.sync();
}

} // namespace tulvane
