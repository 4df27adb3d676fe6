#include "ExportModule.h"

#include "ProgramModule.h"

namespace tulvane {

const ExportEntries *exportModule(QString *problem)
{
    return programModule<ExportEntries>(ExportModuleFile, "export", ExportModuleVersion, problem);
}

} // namespace tulvane
