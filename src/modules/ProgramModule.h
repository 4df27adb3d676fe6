#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

// A module of the program: a shared library, lib<file>.so, found next to the
// executable (the build tree) or in the program's private library folder
// (the package), and loaded the first time something needs it. It exports
// two functions with C names: tulvane_<name>_version(), which returns the
// version of its entry points, and tulvane_<name>_entries(), which returns a
// pointer to them (a struct its header declares). A module, once loaded,
// stays for the life of the program.

// The folders the program looks in, in that order.
QStringList programModuleFolders();

// The entries of the module in file (a bare file name), from the first of
// folders that holds it; null when none holds it, or when the one found
// cannot be loaded or is not that module at that version. problem, if given,
// then says why in one line.
const void *loadProgramModule(const QString &file, const char *name, int version, const QStringList &folders,
                              QString *problem = nullptr);

// The same from programModuleFolders(), once: later calls give the first
// answer, and the same problem.
template <typename Entries>
const Entries *programModule(const char *file, const char *name, int version, QString *problem)
{
    struct Loaded {
        const Entries *entries = nullptr;
        QString problem;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        result.entries = static_cast<const Entries *>(
            loadProgramModule(QString::fromLatin1(file), name, version, programModuleFolders(), &result.problem));
        return result;
    }();
    if (!loaded.entries && problem)
        *problem = loaded.problem;
    return loaded.entries;
}

} // namespace tulvane
