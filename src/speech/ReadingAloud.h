#pragma once

#include <QObject>
#include <QString>

class QSettings;

namespace tulvane {

class SpeechService;

// Reading a character aloud: its reading, then each word of its word group,
// when the user asks and, if the user chose so, as soon as the character
// has been written. The choice is kept in the settings. A voice that cannot
// speak is reported once, with its reason in Chinese; later requests stay
// silent.
class ReadingAloud : public QObject {
    Q_OBJECT
public:
    ReadingAloud(SpeechService &voice, QSettings &settings, QObject *parent = nullptr);

    // wordGroup: the words joined by "，" ("山水，火山"), as the lessons keep them.
    void sayCharacter(const QString &glyph, const QString &wordGroup);
    // Says the character when speaking after writing is chosen.
    void characterWritten(const QString &glyph, const QString &wordGroup);

    bool afterWriting() const;
    void setAfterWriting(bool on);

signals:
    // The first time something is asked of a voice that cannot speak.
    void unavailable(const QString &reason);

private:
    SpeechService &m_voice;
    QSettings &m_settings;
    bool m_told = false;
};

} // namespace tulvane
