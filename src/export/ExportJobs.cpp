#include "ExportJobs.h"

#include "AnimationExport.h"
#include "CharacterScript.h"
#include "ExportFiles.h"
#include "PracticeSheet.h"
#include "SheetSubject.h"
#include "SpeedOptions.h"
#include "Glyph.h"
#include "StrokeStrip.h"

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

QString problemText(const SubjectResult &result)
{
    switch (result.problem) {
    case SubjectProblem::Empty:
        break;
    case SubjectProblem::UnknownLesson:
        return u"unknown lesson or volume %1 (lessons are named like 第1册第3课, volumes like 第1册)"_s.arg(
            result.culprit);
    case SubjectProblem::UnknownCharacter:
        return u"no stroke data for the character %1"_s.arg(result.culprit);
    case SubjectProblem::TooLong:
        return u"%1 characters are too many for one sheet (at most %2)"_s.arg(result.culprit).arg(MostSheetCharacters);
    }
    return u"no lesson, volume or characters given"_s;
}

} // namespace

QStringList speedNames()
{
    QStringList names;
    for (const SpeedOption &speed : SpeedOptions)
        names.append(QString::fromUtf16(speed.name));
    return names;
}

std::optional<AnimationSettings> animationSettings(int size, const QString &speed, QString &error)
{
    if (size < CharacterAnimation::SmallestSize || size > CharacterAnimation::LargestSize) {
        error = u"size %1 is out of range: from %2 to %3 pixels"_s.arg(size)
                    .arg(CharacterAnimation::SmallestSize)
                    .arg(CharacterAnimation::LargestSize);
        return std::nullopt;
    }
    const QString wanted = speed.isEmpty() ? QString::fromUtf16(DefaultSpeed.name) : speed;
    for (const SpeedOption &s : SpeedOptions) {
        if (wanted == QString::fromUtf16(s.name))
            return AnimationSettings{size, s.strides.sweep, s.strides.scan};
    }
    error = u"unknown speed %1 (one of %2)"_s.arg(speed, speedNames().join(u", "_s));
    return std::nullopt;
}

char32_t singleCharacter(const QString &text, QString &error)
{
    const QString trimmed = text.trimmed();
    if (const char32_t c = onlyCharacter(trimmed))
        return c;
    error = trimmed.isEmpty() ? u"no character given"_s : u"%1 is not one character"_s.arg(trimmed);
    return 0;
}

bool saveSheet(const QString &subject, const QString &path, QString &error)
{
    const SubjectResult resolved = resolveSheetSubject(subject);
    if (!resolved.subject) {
        error = problemText(resolved);
        return false;
    }
    QString why;
    const QByteArray pdf = PracticeSheet(*resolved.subject).toPdf(&why);
    if (pdf.isEmpty()) {
        error = u"the practice sheet of %1 could not be made: %2"_s.arg(resolved.subject->title, why);
        return false;
    }
    return writeWholeFile(path, pdf, error);
}

bool saveStrokeStrip(char32_t character, const QString &path, QString &error)
{
    const std::optional<CharacterStrokes> strokes = StrokeLibrary::builtIn().find(character);
    if (!strokes) {
        error = u"no stroke data for the character %1"_s.arg(QString::fromUcs4(&character, 1));
        return false;
    }
    const QByteArray png = pngBytes(strokeStrip(*strokes, DefaultStripCellSize));
    if (png.isEmpty()) {
        error = u"the stroke strip of %1 could not be made"_s.arg(QString::fromUcs4(&character, 1));
        return false;
    }
    return writeWholeFile(path, png, error);
}

bool saveAnimationGif(const CharacterScript &script, const AnimationSettings &settings, const QString &path,
                      QString &error)
{
    const QByteArray gif = animationGif(script, settings, error);
    return !gif.isEmpty() && writeWholeFile(path, gif, error);
}

int saveAnimationFrames(const CharacterScript &script, const AnimationSettings &settings, const QString &folder,
                        QString &error)
{
    FrameFolder frames(folder);
    if (!frames.ok()) {
        error = frames.error();
        return -1;
    }
    const int count = animationFrames(script, settings, frames) < 0 ? -1 : frames.commit();
    if (count < 0)
        error = frames.ok() ? u"%1 cannot be animated at %2 pixels"_s.arg(script.Glyph).arg(settings.size)
                            : frames.error();
    return count;
}

} // namespace tulvane
