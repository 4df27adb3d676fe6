#pragma once

#include "CharacterResult.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QWidget;

namespace tulvane {

class ExportDialogs;
class MessageBoxes;
class PictureTile;
class ProgressStore;
class PupilProgress;

// Where the window keeps the pupils' progress, and for whom.
struct ProgressOptions {
    QString file;    // empty: ProgressStore::defaultPath()
    QString pupil;   // empty: the default pupil
    // The time in UTC, for what is due for review.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
};

// Connects the pupils' progress to the main window: the current pupil's name
// after the program's name in the title, a mark in the corner of each lesson
// tile for the characters being learnt and the ones known, and entries in the
// lesson selector's menu to choose or add a pupil, review what is due and
// save the teacher's report. Trouble with the progress file is told once and
// the program goes on without saving.
//
// The file is opened by open(), which the window calls once its first picture
// is on the screen, or by whatever needs it before: a result, the menu being
// opened, progress(). Until then the title shows the pupil the window starts
// with, and the pupil menu holds that pupil alone.
class ProgressLink : public QObject, private ResultSink {
    Q_OBJECT
public:
    // title is the window's own title, which the pupil's name follows.
    ProgressLink(QWidget &window, const QString &title, QComboBox &selector, std::vector<PictureTile *> tiles,
                 MessageBoxes &boxes, const ProgressOptions &options);
    ~ProgressLink() override;

    // The window's title before the file is open: its own title and the
    // pupil it starts with.
    static QString startingTitle(const QString &title, const ProgressOptions &options);

    // Opens the progress file and shows what it holds; nothing once open.
    void open();
    bool isOpen() const { return m_progress != nullptr; }

    // Where practice and dictation hand their results; the first opens the
    // file.
    ResultSink &results() { return *this; }
    // The current pupil's progress; opens the file.
    PupilProgress &progress();
    // The current pupil; before the file is open, the one the window starts
    // with.
    QString pupil() const;

    // Runs a dictation over the characters given; "复习" shows once one is set.
    void setReviewRunner(std::function<void(const QStringList &glyphs)> runner);
    void setDialogs(std::unique_ptr<ExportDialogs> dialogs);
    // Asks for a new pupil's name; empty when the user cancels.
    void setNameAsker(std::function<QString(QWidget *parent)> asker);

    bool choosePupil(const QString &name);
    void addPupil();
    void review();
    void saveReport(bool pdf);

Q_SIGNALS:
    // The file has been opened, and the title, menu and tiles show it.
    void opened();

private:
    void record(const CharacterResult &result) override;
    void progressChanged();
    void refreshMenu();
    void refreshTitle();
    void refreshTiles();
    void tellProblem(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget &m_window;
    QString m_title;
    QString m_startingPupil;
    QString m_file;
    std::vector<PictureTile *> m_tiles;
    MessageBoxes &m_boxes;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<ProgressStore> m_store;
    std::unique_ptr<PupilProgress> m_progress;
    std::unique_ptr<ExportDialogs> m_dialogs;
    std::function<QString(QWidget *)> m_askName;
    std::function<void(const QStringList &)> m_runReview;
    bool m_problemTold = false;
    QMenu *m_pupilMenu = nullptr;
    QAction *m_pupilAction = nullptr;
    QAction *m_reviewAction = nullptr;
    QAction *m_reportPdf = nullptr;
    QAction *m_reportCsv = nullptr;
};

} // namespace tulvane
