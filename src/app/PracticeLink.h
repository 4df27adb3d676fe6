#pragma once

#include "PracticeTools.h"

namespace tulvane {

class CanvasMenu;
class Form1;

// Connects the practice tools (replay, stroke by stroke, writing practice,
// the stroke caption) to the main window: its canvas and menu, the mode
// options, the character hub's news, and replay through the window's own
// way of showing a character.
class PracticeLink final : private PracticeHost {
public:
    PracticeLink(Form1 &form, CanvasMenu &menu, PracticeTiming timing);
    ~PracticeLink() override;

    PracticeTools &tools() { return *m_tools; }

private:
    bool manualMode() const override;
    PenPace pace() const override;
    void replay(const CharacterScript &script) override;

    Form1 &m_form;
    PracticeTools *m_tools;  // a child of the window
};

} // namespace tulvane
