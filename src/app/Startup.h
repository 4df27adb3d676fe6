#pragma once

class QApplication;
class QString;

namespace tulvane {

// Runs the program's window until the program ends, and returns its exit
// status: the terms of use first on the first run; once they are accepted, or
// were accepted on an earlier run, the main window, keeping the progress of
// the pupil named (the default pupil when the name is empty).
int runWindow(QApplication &app, const QString &pupil);

} // namespace tulvane
