#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace tulvane {

const SoundModule *loadSoundModule(const QStringList &folders, QString *problem)
{
    // One module per file, kept for the life of the program: its outputs may
    // live as long.
    static std::mutex guard;
    static std::map<QString, std::unique_ptr<SoundModule>> loaded;
    const std::lock_guard lock(guard);

    QString why = QStringLiteral("no %1 in %2").arg(QString::fromLatin1(SoundModuleFile), folders.join(u", "));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(SoundModuleFile));
        if (const auto found = loaded.find(path); found != loaded.end())
            return found->second.get();
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        if (!library.load()) {
            why = library.errorString();
            break;
        }
        using Version = int (*)();
        const auto version = reinterpret_cast<Version>(library.resolve("tulvane_sound_version"));
        auto module = std::make_unique<SoundModule>();
        module->deviceExists = reinterpret_cast<bool (*)()>(library.resolve("tulvane_sound_device_exists"));
        module->newOutput = reinterpret_cast<PcmOutput *(*)()>(library.resolve("tulvane_sound_new_output"));
        if (!version || version() != SoundModuleVersion || !module->deviceExists || !module->newOutput) {
            why = QStringLiteral("%1 is not a sound module of this program").arg(path);
            library.unload();
            break;
        }
        return loaded.emplace(path, std::move(module)).first->second.get();
    }
    if (problem)
        *problem = why;
    return nullptr;
}

QStringList soundModuleFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(TULVANE_MODULE_DIR);
    return folders;
}

const SoundModule *soundModule()
{
    // Without it the program has no sound device, and says so where it
    // would speak.
    static const SoundModule *const module = loadSoundModule(soundModuleFolders());
    return module;
}

} // namespace tulvane
