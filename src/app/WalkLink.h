#pragma once

#include "Walk.h"

#include <QObject>

#include <chrono>

namespace tulvane {

class Form1;

// Connects the automatic walk and the mode options to the main window: Start
// and Stop, the start boxes and the position displays, the busy labels of
// Stop and Exit while the demonstration writes, the lesson runs of the walk's
// ticks, and the switch between the automatic and the manual mode. It owns
// the walk and answers its questions from the window's controls.
class WalkLink final : public QObject, private WalkHost {
    Q_OBJECT
public:
    WalkLink(Form1 &form, std::chrono::milliseconds interval);
    ~WalkLink() override;

    Walk &walk() { return *m_walk; }
    const Walk &walk() const { return *m_walk; }

private:
    // WalkHost
    QString lessonBoxText() const override;
    void setLessonBoxText(const QString &text) override;
    void setVolumeBoxText(const QString &text) override;
    bool mayTick() const override;
    void setBusy(bool busy) override;
    void playLesson(int lesson) override;
    bool manualMode() const override;

    void setStopAndExitBusy(bool busy);
    void showPositionDisplays();
    void startWalk();
    void stopWalk();
    void chooseAutomaticMode();
    void chooseManualMode();

    Form1 &m_form;
    Walk *m_walk;  // a child of the link
};

} // namespace tulvane
