#pragma once

#include "CharacterScript.h"

#include <QObject>

namespace tulvane {

// The character on the canvas, as news for whoever follows it: practice,
// the exports, and the modules that speak, dictate or keep progress. Every
// signal carries the whole record, so no listener has to ask the
// demonstration what it is writing. The window owns the hub and hands it to
// the modules; the demonstration is what makes it speak.
class CharacterHub : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A character passed the guard and is about to be written.
    void characterStarted(const tulvane::CharacterScript &script);
    // The pen begins a stroke (counted from 0) of the character it writes
    // along its stroke data. A character written by its sweeps announces no
    // strokes.
    void strokeStarted(int stroke);
    // The character's strokes are done and its pause begins.
    void characterWritten(const tulvane::CharacterScript &script);
};

} // namespace tulvane
