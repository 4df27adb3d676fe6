#include "ProgressStore.h"

#include "ProgramModule.h"
#include "ProgressModule.h"

#include <QStandardPaths>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

QString ProgressStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/tulvane/progress.sqlite"_s;
}

QString ProgressStore::defaultPupil()
{
    return u"小朋友"_s;
}

std::optional<QString> ProgressStore::pupilName(const QString &name)
{
    const QString kept = name.trimmed();
    if (kept.isEmpty() || kept.toUcs4().size() > LongestPupilName)
        return std::nullopt;
    for (const char32_t c : kept.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format
            || c == u'\u2028' || c == u'\u2029')
            return std::nullopt;
    }
    return kept;
}

ProgressStore::ProgressStore(const QString &path) : m_path(path), m_pupil(defaultPupil())
{
    // Qt SQL is in the progress module, loaded with the first store.
    QString problem;
    const ProgressEntries *module = progressModule(&problem);
    if (!module) {
        fail(problem + u"; progress is not kept."_s);
        return;
    }
    m_file.reset(module->open(path, [this](const QString &why) { fail(why); }));
}

ProgressStore::~ProgressStore() = default;

bool ProgressStore::isSaving() const
{
    return m_file && m_file->isSaving();
}

std::optional<ProgressStore::MovedAside> ProgressStore::movedAside() const
{
    return m_file ? m_file->movedAside() : std::nullopt;
}

void ProgressStore::fail(const QString &problem)
{
    if (!m_problem.isEmpty())
        return;
    m_problem = problem;
    if (m_problemHandler)
        m_problemHandler(m_problem);
}

void ProgressStore::setProblemHandler(std::function<void(const QString &)> handler)
{
    m_problemHandler = std::move(handler);
    if (m_problemHandler && !m_problem.isEmpty())
        m_problemHandler(m_problem);
}

QStringList ProgressStore::pupils() const
{
    QStringList names{defaultPupil()};
    if (m_file) {
        for (const QString &name : m_file->pupils()) {
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

bool ProgressStore::hasPupil(const QString &name) const
{
    return pupils().contains(name);
}

bool ProgressStore::addPupil(const QString &name)
{
    const std::optional<QString> kept = pupilName(name);
    return kept && m_file && m_file->addPupil(*kept);
}

bool ProgressStore::setPupil(const QString &name)
{
    const std::optional<QString> kept = pupilName(name);
    if (!kept)
        return false;
    if (m_file)
        m_file->addPupil(*kept);
    m_pupil = *kept;
    return true;
}

void ProgressStore::record(const CharacterResult &result)
{
    record(m_pupil, result);
}

bool ProgressStore::record(const QString &pupil, const CharacterResult &result)
{
    const std::optional<QString> name = pupilName(pupil);
    return name && m_file && m_file->record(*name, result, result.rightFirstTime());
}

QList<CharacterResult> ProgressStore::results(const QString &pupil) const
{
    return m_file ? m_file->results(pupil) : QList<CharacterResult>();
}

QMap<QString, CharacterProgress> ProgressStore::progress(const QString &pupil) const
{
    QMap<QString, QList<CharacterResult>> byGlyph;
    for (const CharacterResult &result : results(pupil))
        byGlyph[result.glyph].append(result);
    QMap<QString, CharacterProgress> progress;
    for (auto it = byGlyph.cbegin(); it != byGlyph.cend(); ++it)
        progress.insert(it.key(), CharacterProgress::of(it.key(), it.value()));
    return progress;
}

const ProgressEntries *progressModule(QString *problem)
{
    return programModule<ProgressEntries>(ProgressModuleFile, "progress", ProgressModuleVersion, problem);
}

} // namespace tulvane
