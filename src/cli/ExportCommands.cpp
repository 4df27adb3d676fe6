#include "Commands.h"

#include "CharacterRecords.h"
#include "ExportJobs.h"
#include "Interruption.h"

#include <QTextStream>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

int failed(const CommandContext &context, const QString &error)
{
    endIfInterrupted();  // what was staged is gone; no message for a stop the user asked for
    context.err << "tulvane: " << oneLine(error) << '\n';
    return 2;
}

// The animation settings from --size and --speed, or why not.
std::optional<AnimationSettings> settingsOf(const CommandContext &context, QString &error)
{
    int size = AnimationSettings().size;
    if (!context.size.isEmpty()) {
        bool number = false;
        size = context.size.toInt(&number);
        if (!number) {
            error = u"size '%1' is not a whole number of pixels"_s.arg(context.size);
            return std::nullopt;
        }
    }
    return animationSettings(size, context.speed, error);
}

// The record that writes the character named by the command's value.
std::optional<CharacterScript> scriptOf(const CommandContext &context, QString &error)
{
    const char32_t character = singleCharacter(context.value, error);
    if (character == 0)
        return std::nullopt;
    std::optional<CharacterScript> script = CharacterRecords::forCharacter(character);
    if (!script)
        error = u"no stroke data for the character %1"_s.arg(context.value.trimmed());
    return script;
}

} // namespace

int saveSheetCommand(const CommandContext &context)
{
    QString error;
    return saveSheet(context.value, context.output, error) ? 0 : failed(context, error);
}

int saveStripCommand(const CommandContext &context)
{
    QString error;
    const char32_t character = singleCharacter(context.value, error);
    if (character == 0 || !saveStrokeStrip(character, context.output, error))
        return failed(context, error);
    return 0;
}

int saveGifCommand(const CommandContext &context)
{
    QString error;
    const std::optional<CharacterScript> script = scriptOf(context, error);
    const std::optional<AnimationSettings> settings = script ? settingsOf(context, error) : std::nullopt;
    if (!settings || !saveAnimationGif(*script, *settings, context.output, error))
        return failed(context, error);
    return 0;
}

int saveFramesCommand(const CommandContext &context)
{
    QString error;
    const std::optional<CharacterScript> script = scriptOf(context, error);
    const std::optional<AnimationSettings> settings = script ? settingsOf(context, error) : std::nullopt;
    if (!settings || saveAnimationFrames(*script, *settings, context.output, error) < 0)
        return failed(context, error);
    return 0;
}

} // namespace tulvane::cli
