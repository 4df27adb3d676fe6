#pragma once

#include <QString>

namespace tulvane {

// The fixed texts of the information window and of the exit confirmation.
// They are shown exactly as written here, leading spaces included.

// Title of the information window.
QString infoWindowTitle();

// The help text, shown by the Help button ("帮助"); one paragraph that starts
// with three spaces.
QString helpText();

// The about text, shown by the About button ("关于"); one paragraph that
// starts with four spaces.
QString aboutText();

// Text and title of the question asked before the program ends by Exit.
QString exitConfirmText();
QString exitConfirmTitle();

} // namespace tulvane
