#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <mutex>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

QStringList programModuleFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(TULVANE_MODULE_DIR);
    return folders;
}

const void *loadProgramModule(const QString &file, const char *name, int version, const QStringList &folders,
                              QString *problem)
{
    static std::mutex guard;
    static std::map<QString, const void *> loaded;  // by path
    const std::lock_guard lock(guard);

    const QString module = QString::fromLatin1(name);
    QString why = u"the %1 module is missing: no %2 in %3"_s.arg(module, file, folders.join(u", "_s));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(file);
        if (const auto found = loaded.find(path); found != loaded.end())
            return found->second;
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        if (!library.load()) {
            why = u"the %1 module cannot be loaded: %2"_s.arg(module, library.errorString().simplified());
            break;
        }
        using Version = int (*)();
        using Entries = const void *(*)();
        const QByteArray prefix = "tulvane_" + QByteArray(name);
        const auto versionOf = reinterpret_cast<Version>(library.resolve(prefix + "_version"));
        const auto entriesOf = reinterpret_cast<Entries>(library.resolve(prefix + "_entries"));
        const void *entries = versionOf && entriesOf && versionOf() == version ? entriesOf() : nullptr;
        if (!entries) {
            why = u"%1 is not the %2 module of this program"_s.arg(path, module);
            library.unload();
            break;
        }
        return loaded.emplace(path, entries).first->second;
    }
    if (problem)
        *problem = why;
    return nullptr;
}

} // namespace tulvane
