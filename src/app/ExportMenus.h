#pragma once

#include <QObject>
#include <QString>

#include "CharacterScript.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QPrinter;
class QWidget;

namespace tulvane {

class CanvasMenu;
class CharacterHub;
class MessageBoxes;
class DemoSettings;

// The dialogs the exports ask through. Tests put their own answers in place
// of the real dialogs, which would wait for a person.
class ExportDialogs {
public:
    virtual ~ExportDialogs() = default;
    // The file to save to, or an empty string when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;
    // Lets the user choose and set up a printer; false when they cancel.
    virtual bool setUpPrinter(QWidget *parent, QPrinter &printer) = 0;
};

// The real, modal file and print dialogs. A name typed without an extension
// gets the one of the filter ("PDF (*.pdf)"). The file dialog keeps its
// history in the program's folder of settings, nowhere else.
class QtExportDialogs final : public ExportDialogs {
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override;
    bool setUpPrinter(QWidget *parent, QPrinter &printer) override;
};

// What a teacher can make from the window. For the character the canvas
// shows, a group of the canvas's context menu saves its practice sheet, the
// animation of its writing at the speed chosen (the record the canvas wrote)
// or the strip of its strokes, and prints the sheet. The lesson selector's
// own context menu gets entries that save or print the sheet of the lesson
// it names. Each entry is enabled only when there is something to make.
class ExportMenus : public QObject {
    Q_OBJECT
public:
    // parent: the window, which the dialogs and boxes belong to.
    ExportMenus(CanvasMenu &canvasMenu, QComboBox &selector, const CharacterHub &hub,
                const DemoSettings &settings, MessageBoxes &boxes, QWidget *parent);
    ~ExportMenus() override;

    void setDialogs(std::unique_ptr<ExportDialogs> dialogs);

    void saveCharacterSheet();
    void printCharacterSheet();
    void saveAnimation();
    void saveStrokeStrip();
    void saveLessonSheet();
    void printLessonSheet();

private:
    QAction *makeAction(const char *name, const QString &text, void (ExportMenus::*slot)());
    void showSelectorMenu(const QPoint &at);
    void updateActions();
    int selectedLesson() const;
    // Asks for a file name and has write() write there; write() sets its
    // error when it cannot, and the user is told.
    void save(const QString &caption, const QString &name, const QString &filter,
              const std::function<bool(const QString &path, QString &error)> &write);
    // Prints the sheet of a lesson, a volume or characters.
    void print(const QString &subject);

    // The character the canvas shows, empty before the first.
    QString character() const;

    QWidget *m_window;
    QComboBox &m_selector;
    // The character the canvas shows: the record it wrote or is writing.
    std::optional<CharacterScript> m_current;
    const DemoSettings &m_settings;
    MessageBoxes &m_boxes;
    std::unique_ptr<ExportDialogs> m_dialogs;
    QAction *m_characterSheet = nullptr;
    QAction *m_characterPrint = nullptr;
    QAction *m_animation = nullptr;
    QAction *m_strip = nullptr;
    QAction *m_lessonSheet = nullptr;
    QAction *m_lessonPrint = nullptr;
};

} // namespace tulvane
