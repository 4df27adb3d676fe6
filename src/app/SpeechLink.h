#pragma once

#include "SpeechService.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QSettings;

namespace tulvane {

class CanvasMenu;
class CharacterHub;
class ReadingAloud;

// Reading aloud in the main window: the canvas menu's "读一读" (R) says the
// character on the canvas, its reading and then its words; "写完读一读"
// (Shift+R) is the remembered choice to say each character once it has
// been written. A voice that cannot speak is told once, on the canvas.
class SpeechLink : public QObject {
    Q_OBJECT
public:
    // voice: null for the program's own (espeak-ng on the sound device).
    SpeechLink(QWidget &canvas, CanvasMenu &menu, CharacterHub &hub,
               std::unique_ptr<SpeechService> voice = nullptr, QObject *parent = nullptr);
    ~SpeechLink() override;

    QAction *sayAction() const { return m_say; }
    QAction *afterWritingAction() const { return m_afterWriting; }

private:
    std::unique_ptr<SpeechService> m_voice;
    std::unique_ptr<QSettings> m_settings;
    ReadingAloud *m_reading;
    QAction *m_say;
    QAction *m_afterWriting;
    QString m_glyph;  // the character last started on the canvas
    QString m_words;
};

} // namespace tulvane
