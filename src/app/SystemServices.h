#pragma once

#include <QString>

class QWidget;

namespace tulvane {

// The few operating-system services the program needs, kept in one place.

// The folder that holds the agreement marker: "$XDG_CONFIG_HOME/tulvane" when
// XDG_CONFIG_HOME is set to an absolute path, else "~/.config/tulvane". No
// trailing slash; the folder is not created here.
QString windowsDirectory();

// Sounds the system bell.
void systemBeep();

// Keeps a top-level window above all other windows, without moving or
// resizing it; a visible window stays visible.
void keepOnTop(QWidget *w);

} // namespace tulvane
