#include "SoundModule.h"

#include "ProgramModule.h"

namespace tulvane {

const SoundModule *loadSoundModule(const QStringList &folders, QString *problem)
{
    return static_cast<const SoundModule *>(loadProgramModule(QString::fromLatin1(SoundModuleFile), "sound",
                                                              SoundModuleVersion, folders, problem));
}

QStringList soundModuleFolders()
{
    return programModuleFolders();
}

const SoundModule *soundModule()
{
    // Without it the program has no sound device, and says so where it
    // would speak.
    static const SoundModule *const module = loadSoundModule(soundModuleFolders());
    return module;
}

} // namespace tulvane
