#include "Commands.h"

#include "ExportFiles.h"
#include "ProgressModule.h"
#include "ProgressReport.h"
#include "ProgressStore.h"

#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

int saveReportCommand(const CommandContext &context)
{
    const QString suffix = QFileInfo(context.output).suffix().toLower();
    if (suffix != u"pdf"_s && suffix != u"csv"_s) {
        context.err << "tulvane: --report writes a .pdf or a .csv file, not '" << context.output << "'.\n";
        return 2;
    }
    // Without the module that reads progress files, a report would be empty.
    if (QString problem; !progressModule(&problem)) {
        context.err << "tulvane: " << problem << '\n';
        return 2;
    }
    // A report reads; without a progress file there is nothing to read, and
    // none is made.
    const QString path = ProgressStore::defaultPath();
    const auto store = std::make_unique<ProgressStore>(QFileInfo::exists(path) ? path : QString());
    if (const std::optional<ProgressStore::MovedAside> moved = store->movedAside())
        context.err << "tulvane: " << path << " could not be read and was moved to " << moved->to << ".\n";
    if (!store->problem().isEmpty())
        context.err << "tulvane: " << store->problem() << '\n';
    const QString pupil = context.pupil.isEmpty() ? ProgressStore::defaultPupil() : context.pupil;
    if (!store->hasPupil(pupil)) {
        context.err << "tulvane: no pupil named '" << pupil << "' (pupils: " << store->pupils().join(u", "_s)
                    << ").\n";
        return 2;
    }
    const ProgressReport report(pupil, store->progress(pupil), QDateTime::currentDateTimeUtc());
    const QByteArray bytes = suffix == u"csv"_s ? report.toCsv() : report.toPdf();
    QString error;
    if (bytes.isEmpty()) {
        context.err << "tulvane: the report could not be made.\n";
        return 2;
    }
    if (!writeWholeFile(context.output, bytes, error)) {
        context.err << "tulvane: " << error << '\n';
        return 2;
    }
    return 0;
}

} // namespace tulvane::cli
