#pragma once

#include "Recogniser.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tulvane {

// zinnia lives in a module of its own, libtulvane-handwriting.so
// (src/handwriting), loaded the first time a drawing is to be recognised
// (ProgramModule.h), not with the window.
//
// Its entry points; the version changes whenever they do.
inline constexpr int HandwritingModuleVersion = 1;
inline constexpr char HandwritingModuleFile[] = "libtulvane-handwriting.so";

// A zinnia model, open.
class HandwritingModel {
public:
    virtual ~HandwritingModel() = default;
    // zinnia's answer for strokes in a square of side side (whole numbers of
    // it, y downward), best first, at most count.
    virtual QList<Candidate> classify(const QList<InkStroke> &strokes, int side, int count) const = 0;
};

struct HandwritingEntries {
    // The model in the file at path (encoded for the file system), or null
    // when zinnia cannot open it; what then holds zinnia's reason. The caller
    // owns it.
    HandwritingModel *(*open)(const QByteArray &path, QString &what) = nullptr;
};

// The program's module, loaded on the first call; null without one, and
// problem, if given, then says why in one line.
const HandwritingEntries *handwritingModule(QString *problem = nullptr);

} // namespace tulvane
