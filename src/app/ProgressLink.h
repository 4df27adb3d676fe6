#pragma once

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
class ProgressLink : public QObject {
    Q_OBJECT
public:
    ProgressLink(QWidget &window, QComboBox &selector, std::vector<PictureTile *> tiles, MessageBoxes &boxes,
                 const ProgressOptions &options);
    ~ProgressLink() override;

    // Where practice and dictation hand their results.
    PupilProgress &progress() { return *m_progress; }

    // Runs a dictation over the characters given; "复习" shows once one is set.
    void setReviewRunner(std::function<void(const QStringList &glyphs)> runner);
    void setDialogs(std::unique_ptr<ExportDialogs> dialogs);
    // Asks for a new pupil's name; empty when the user cancels.
    void setNameAsker(std::function<QString(QWidget *parent)> asker);

    bool choosePupil(const QString &name);
    void addPupil();
    void review();
    void saveReport(bool pdf);

private:
    void progressChanged();
    void refreshMenu();
    void refreshTitle();
    void refreshTiles();
    void tellProblem(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget &m_window;
    QString m_title;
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
