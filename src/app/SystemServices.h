#pragma once

#include <QByteArray>

class QWidget;

namespace tulvane {

// The few operating-system services the program needs, kept in one place.

// The folder that holds the agreement marker: "$XDG_CONFIG_HOME/tulvane" when
// XDG_CONFIG_HOME is an absolute path, else "$HOME/.config/tulvane" when HOME
// is one. Empty when neither is: the folder is then unknown, and nothing is
// written anywhere. The variables are taken byte for byte, as the file system
// names the folder, so a name that is not UTF-8 stays as it is. No trailing
// slash; the folder is not created here.
QByteArray configDirectory();

// Sounds the system bell.
void systemBeep();

// Keeps a top-level window above all other windows, without moving or
// resizing it; a visible window stays visible.
void keepOnTop(QWidget *w);

} // namespace tulvane
