/*
 * Adds export and print entries to two context menus: four on the canvas for the character last
 * started by the hub, and two on the lesson selector for the lesson its text names. Entries are
 * enabled or disabled whenever a character starts or the selector's text changes. Each save goes
 * through save(), which asks m_dialogs for a path and runs the given writer under a wait cursor.
 * Prints go through print(), which hands printer setup and painting to the export module. Tests
 * can swap the dialogs with setDialogs before triggering an entry.
 */
#include "ExportMenus.h"

#include "CanvasMenu.h"
#include "CharacterHub.h"
#include "ExportJobs.h"
#include "ExportModule.h"
#include "LessonCatalogue.h"
#include "MessageBoxes.h"
#include "PracticeSheet.h"
#include "DemoSettings.h"
#include "Glyph.h"
#include "SystemServices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString PdfFilter = u"PDF (*.pdf)"_s;

// Busy while an export is being made; the larger ones take a moment.
class WaitCursor {
public:
    // The cursor is set here and restored in the destructor, so it is restored even if the writer
    // throws. Copying is forbidden so that each set gets exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

QString QtExportDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                      const QString &filter)
{
    // Qt's file dialog writes its history to settings of Qt's own name;
    // these go to the program's folder.
    if (const QByteArray settings = configDirectory(); !settings.isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QFile::decodeName(settings));
    // The dialog opens in the Documents folder with the suggested name, for example "永.pdf"
    // becomes Documents/永.pdf.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, caption, QDir(folder).filePath(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Takes the first "*.ext" in the filter: "PDF (*.pdf)" captures "pdf", which the dialog
    // appends to a name typed without an extension.
    const QRegularExpressionMatch extension = QRegularExpression(u"\\*\\.(\\w+)"_s).match(filter);
    if (extension.hasMatch())
        dialog.setDefaultSuffix(extension.captured(1));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected, which callers read the same as a
    // cancel.
    return dialog.selectedFiles().value(0);
}

bool QtExportDialogs::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    // Only reached through the export module, which printed is made by.
    const ExportEntries *module = exportModule();
    // Without the module no printer can be set up, so this reports false.
    return module && module->printDialog(parent, printer);
}

ExportMenus::ExportMenus(CanvasMenu &canvasMenu, QComboBox &selector, const CharacterHub &hub,
                         const DemoSettings &settings, MessageBoxes &boxes, QWidget *parent)
    : QObject(parent)
    , m_window(parent)
    , m_selector(selector)
    , m_settings(settings)
    , m_boxes(boxes)
    , m_dialogs(std::make_unique<QtExportDialogs>())
{
    setObjectName(u"ExportMenus"_s);
    m_characterSheet = makeAction("SaveCharacterSheet", u"保存字帖（PDF）…"_s, &ExportMenus::saveCharacterSheet);
    m_characterPrint = makeAction("PrintCharacterSheet", u"打印字帖…"_s, &ExportMenus::printCharacterSheet);
    m_animation = makeAction("SaveAnimation", u"保存动画（GIF）…"_s, &ExportMenus::saveAnimation);
    m_strip = makeAction("SaveStrokeStrip", u"保存笔顺图（PNG）…"_s, &ExportMenus::saveStrokeStrip);
    // The four character entries form one group in the canvas menu.
    canvasMenu.addGroup({m_characterSheet, m_characterPrint, m_animation, m_strip});

    // The selector's text field keeps its own editing entries, ours below.
    m_lessonSheet = makeAction("SaveLessonSheet", u"保存本课字帖（PDF）…"_s, &ExportMenus::saveLessonSheet);
    m_lessonPrint = makeAction("PrintLessonSheet", u"打印本课字帖…"_s, &ExportMenus::printLessonSheet);
    m_selector.addActions({m_lessonSheet, m_lessonPrint});
    // The combo box shows its own actions as its context menu.
    m_selector.setContextMenuPolicy(Qt::ActionsContextMenu);
    if (QLineEdit *field = m_selector.lineEdit()) {
        // The line edit would otherwise show only its standard editing menu, so its request goes
        // to showSelectorMenu, which merges both.
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QLineEdit::customContextMenuRequested, this, &ExportMenus::showSelectorMenu);
    }

    // A copy of the script is kept, so the exports work on the last started character.
    connect(&hub, &CharacterHub::characterStarted, this, [this](const CharacterScript &script) {
        m_current = script;
        updateActions();
    });
    // Both signals are needed because typing changes the edit text without changing the selection.
    connect(&m_selector, &QComboBox::editTextChanged, this, &ExportMenus::updateActions);
    connect(&m_selector, &QComboBox::currentTextChanged, this, &ExportMenus::updateActions);
    // Nothing has started yet, so the character entries begin disabled.
    updateActions();
}

ExportMenus::~ExportMenus() = default;

void ExportMenus::setDialogs(std::unique_ptr<ExportDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

QString ExportMenus::character() const
{
    return m_current ? m_current->Glyph : QString();
}

// The action is parented to this object and is deleted with it.
QAction *ExportMenus::makeAction(const char *name, const QString &text, void (ExportMenus::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ExportMenus::showSelectorMenu(const QPoint &at)
{
    QLineEdit *field = m_selector.lineEdit();
    // The menu is created on each request; exec() blocks, and the unique_ptr deletes the menu when
    // it returns.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    menu->addSeparator();
    menu->addActions(m_selector.actions());
    menu->exec(field->mapToGlobal(at));
}

void ExportMenus::updateActions()
{
    // Enabled only when the built-in stroke library holds the current character.
    const bool character = StrokeLibrary::builtIn().contains(onlyCharacter(this->character()));
    for (QAction *action : {m_characterSheet, m_characterPrint, m_animation, m_strip})
        action->setEnabled(character);
    // selectedLesson returns 0 when the text names no lesson, which disables both lesson entries.
    const bool lesson = selectedLesson() > 0;
    m_lessonSheet->setEnabled(lesson);
    m_lessonPrint->setEnabled(lesson);
}

int ExportMenus::selectedLesson() const
{
    // Text that matches no label yields nullopt, which is mapped to 0.
    return LessonCatalogue::indexOfLabel(m_selector.currentText()).value_or(0);
}

void ExportMenus::save(const QString &caption, const QString &name, const QString &filter,
                       const std::function<bool(const QString &path, QString &error)> &write)
{
    const QString path = m_dialogs->saveFileName(m_window, caption, name, filter);
    // An empty path means the user cancelled: nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    QString error;
    bool saved = false;
    {
        // The cursor is scoped to the write, so it is back to normal before any error box appears.
        const WaitCursor busy;
        saved = write(path, error);
    }
    if (!saved)
        tellCannotSave(m_boxes, m_window, path, error);
}

void ExportMenus::print(const QString &subject)
{
    const SubjectResult resolved = resolveSheetSubject(subject);
    if (!resolved.subject)
        return;
    const PracticeSheet sheet(*resolved.subject);
    // Printing is in the export module, loaded on the first print.
    const ExportEntries *module = exportModule();
    bool cancelled = false;
    // If the module is missing, printed is false and cancelled stays false, so the error box below
    // is shown.
    const bool printed = module
        && module->print(
            sheet.subject().title,
            [this](QPrinter &printer) { return m_dialogs->setUpPrinter(m_window, printer); },
            [&sheet](QPagedPaintDevice &printer) {
                const WaitCursor busy;
                return sheet.paint(printer);
            },
            cancelled);
    // The module sets cancelled when the user declines the printer dialog, and no box is shown
    // then.
    if (!printed && !cancelled)
        m_boxes.critical(m_window, u"打印失败"_s, u"无法打印 %1 的字帖。"_s.arg(sheet.subject().title));
}

void ExportMenus::saveCharacterSheet()
{
    const QString glyph = character();
    // The lambda captures glyph by reference, which holds because save() calls the writer before
    // returning.
    save(u"保存字帖"_s, glyph + u".pdf"_s, PdfFilter,
         [&glyph](const QString &path, QString &error) { return saveSheet(glyph, path, error); });
}

void ExportMenus::printCharacterSheet()
{
    print(character());
}

void ExportMenus::saveAnimation()
{
    if (!m_current)
        return;
    // A copy: the window may write another character while the dialog is open.
    const CharacterScript script = *m_current;
    save(u"保存动画"_s, script.Glyph + u".gif"_s, u"GIF (*.gif)"_s, [this, &script](const QString &path, QString &error) {
        // At the speed chosen in the window.
        AnimationSettings settings;
        // The speeds are read when the file is written, after the dialog has closed.
        settings.sweepStride = m_settings.strides().sweep;
        settings.scanStride = m_settings.strides().scan;
        return saveAnimationGif(script, settings, path, error);
    });
}

void ExportMenus::saveStrokeStrip()
{
    const QString glyph = character();
    save(u"保存笔顺图"_s, glyph + u"-笔顺.png"_s, u"PNG (*.png)"_s, [&glyph](const QString &path, QString &error) {
        // The qualified name selects the free function; unqualified lookup would find this member
        // function, which takes no arguments.
        return tulvane::saveStrokeStrip(onlyCharacter(glyph), path, error);
    });
}

void ExportMenus::saveLessonSheet()
{
    const int lesson = selectedLesson();
    // These methods are public, so this repeats the check that updateActions makes for the entry.
    if (lesson == 0)
        return;
    const QString label = LessonCatalogue::label(lesson);
    save(u"保存字帖"_s, label + u".pdf"_s, PdfFilter,
         [&label](const QString &path, QString &error) { return saveSheet(label, path, error); });
}

void ExportMenus::printLessonSheet()
{
    if (const int lesson = selectedLesson(); lesson > 0)
        print(LessonCatalogue::label(lesson));
}

} // namespace tulvane
