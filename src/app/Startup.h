#pragma once

class QApplication;

namespace tulvane {

// Runs the program's window until the program ends, and returns its exit
// status: the terms of use first on the first run; once they are accepted, or
// were accepted on an earlier run, the main window.
int runWindow(QApplication &app);

} // namespace tulvane
