#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tulvane {

// One thing to say: the text as written (a character or a word) and how it
// sounds, as tone-numbered pinyin syllables with the tone changes of speech
// already applied ("yi2", "ge4"; 5 for the neutral tone, "v" for ü).
struct Utterance {
    QString text;
    QStringList syllables;
};

// A voice. say() starts at once, replacing whatever is being said, and calls
// done when the last utterance has been heard or has been stopped. A service
// that cannot speak (no speech program, no sound device) says why in
// unavailableReason(), in Chinese, for the user.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    virtual bool available() const = 0;
    virtual QString unavailableReason() const = 0;
    virtual void say(const QList<Utterance> &utterances, std::function<void()> done = {}) = 0;
    virtual void stop() = 0;
    // Gets ready, so that the first say() starts as quickly as the later
    // ones; without it the first one pays for that. May be costly (a process
    // started), so the window asks for it only once it is on the screen.
    virtual void prepare() {}
};

} // namespace tulvane
