#pragma once

#include <QString>

class QWidget;

namespace tulvane {

// The program's message boxes. Tests put their own answers in place of the
// real boxes, which would wait for a person.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Critical-error (stop) icon, one OK button; returns when it is closed.
    virtual void critical(QWidget *parent, const QString &title, const QString &text) = 0;
    // Information icon, OK and Cancel; true for OK.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &text) = 0;
};

// Tells in a box that a file could not be saved, in words the teacher reads;
// the reason, which the exports and the store give in English, goes to the
// log (stderr) for whoever looks into it.
void tellCannotSave(MessageBoxes &boxes, QWidget *parent, const QString &path, const QString &reason);

// The real, modal boxes.
class QtMessageBoxes final : public MessageBoxes {
public:
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    bool confirm(QWidget *parent, const QString &title, const QString &text) override;
};

} // namespace tulvane
