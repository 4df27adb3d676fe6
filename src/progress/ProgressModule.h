#pragma once

#include "CharacterResult.h"
#include "ProgressStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tulvane {

// The SQLite file of the pupils' progress is kept through Qt SQL in a module
// of its own, libtulvane-progress.so (src/progressfile), loaded when the
// progress is first opened (ProgramModule.h): Qt SQL is not loaded before the
// window is on the screen.
//
// Its entry points; the version changes whenever they do.
inline constexpr int ProgressModuleVersion = 1;
inline constexpr char ProgressModuleFile[] = "libtulvane-progress.so";

// The file under ProgressStore, which checks the pupils' names before they
// come here and adds the default pupil to those the file holds.
class ProgressDatabase {
public:
    virtual ~ProgressDatabase() = default;
    virtual bool isSaving() const = 0;
    virtual std::optional<ProgressStore::MovedAside> movedAside() const = 0;
    // The pupils the file holds, by name.
    virtual QStringList pupils() const = 0;
    virtual bool addPupil(const QString &name) = 0;
    virtual bool record(const QString &pupil, const CharacterResult &result, bool rightFirstTime) = 0;
    virtual QList<CharacterResult> results(const QString &pupil) const = 0;
};

struct ProgressEntries {
    // Opens the file at path as ProgressStore's constructor describes; fail
    // is called with every problem, in one English line. The caller owns it.
    ProgressDatabase *(*open)(const QString &path, std::function<void(const QString &)> fail) = nullptr;
};

// The program's module, loaded on the first call; null without one, and
// problem, if given, then says why in one line.
const ProgressEntries *progressModule(QString *problem = nullptr);

} // namespace tulvane
