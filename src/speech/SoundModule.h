#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

class PcmOutput;

// The sound device lives in a module of its own, libtulvane-sound.so
// (src/sound), loaded the first time the program asks for it: Qt Multimedia
// and what it brings are not loaded before the window is on the screen, and
// not at all when nothing is said. The module is found next to the
// executable (the build tree) or in the program's private library folder
// (the package), as every module of the program is (ProgramModule.h).
//
// Its entry points; the version changes whenever they do.
inline constexpr int SoundModuleVersion = 2;
inline constexpr char SoundModuleFile[] = "libtulvane-sound.so";

struct SoundModule {
    bool (*deviceExists)() = nullptr;
    PcmOutput *(*newOutput)() = nullptr;  // the caller owns it
};

// Loads the module from the first of the folders that holds it (once loaded
// it stays). Null when none holds a module of this version; problem, if
// given, then says why.
const SoundModule *loadSoundModule(const QStringList &folders, QString *problem = nullptr);

// The folders the program looks in: its own and its private library folder.
QStringList soundModuleFolders();

// The program's module, loaded on the first call; null without one.
const SoundModule *soundModule();

} // namespace tulvane
