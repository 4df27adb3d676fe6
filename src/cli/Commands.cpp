#include "Commands.h"

#include "BoardPlan.h"
#include "CharacterAnimation.h"
#include "CharacterRecords.h"
#include "Glyph.h"
#include "LessonCatalogue.h"
#include "LessonWords.h"
#include "SpeedOptions.h"
#include "StrokeTypes.h"

#include <QTextStream>

#include <algorithm>
#include <array>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

const std::array<Command, 10> Commands = {{
    {"list", nullptr,
     "Print every lesson character, one line per tile in lesson order, as tab-separated text: "
     "volume, lesson, character, pinyin, strokes, words.",
     AppKind::Core, &listLessonCharacters, TakesNothing},
    {"strokes", "character",
     "Print the strokes of a character in writing order, one line each: its number, a tab and its name "
     "(3\t提).",
     AppKind::Core, &printStrokes, TakesNothing},
    {"sheet", "subject",
     "Write the practice sheet (字帖) of a lesson (第1册第3课), a volume (第1册) or characters (山水火) "
     "as an A4 PDF to the file given with -o.",
     AppKind::OffscreenGui, &saveSheetCommand, TakesOutput},
    {"gif", "character",
     "Write the writing of a character as an animated GIF to the file given with -o",
     AppKind::OffscreenGui, &saveGifCommand, TakesOutput | TakesSize | TakesSpeed},
    {"strip", "character",
     "Write the stroke sequence of a character as one PNG strip to the file given with -o.",
     AppKind::OffscreenGui, &saveStripCommand, TakesOutput},
    {"frames", "character",
     "Write every frame of the writing of a character as numbered PNGs (frame-0001.png ...) "
     "into the folder given after the options",
     AppKind::OffscreenGui, &saveFramesCommand, TakesFolder | TakesSize | TakesSpeed},
    {"report", nullptr,
     "Write the progress of the pupil given with --pupil (the default pupil without it) to the file given "
     "with -o: a PDF report by lesson, or one CSV row per character when the file ends in .csv.",
     AppKind::OffscreenGui, &saveReportCommand, TakesOutput | TakesPupil},
    {"say", "text",
     "Write what the program says for a character (its reading) or a word (一个) as a WAV file "
     "to the file given with -o; needs espeak-ng.",
     AppKind::Core, &saySpeechCommand, TakesOutput},
    {"find", "pinyin",
     "Print the characters that read as the pinyin (shan, shan1, shān, lv for lü, an initial such as sh), "
     "best first, one per line as tab-separated text: character, reading, lesson if it has one.",
     AppKind::Core, &findPinyinCommand, TakesNothing},
    {"recognize", "file",
     "Print up to ten characters, best first, one per line, that the strokes in the JSON file may be: "
     "[[[x,y],[x,y],...],...], in a box of any size, y downward.",
     AppKind::Core, &recogniseCommand, TakesNothing},
}};

} // namespace

std::span<const Command> commands()
{
    return Commands;
}

QString helpText(const Command &command)
{
    const QString description = QString::fromUtf8(command.description);
    if ((command.takes & (TakesSize | TakesSpeed)) != (TakesSize | TakesSpeed))
        return description;
    return u"%1, at --size pixels (%2) and --speed (%3)."_s.arg(description)
        .arg(AnimationSettings().size)
        .arg(QString::fromUtf16(DefaultSpeed.name));
}

QString sizeHelp()
{
    return u"The size of an animation in pixels, from %1 to %2 (%3)."_s.arg(CharacterAnimation::SmallestSize)
        .arg(CharacterAnimation::LargestSize)
        .arg(AnimationSettings().size);
}

QString speedHelp()
{
    QStringList names;
    for (const SpeedOption &speed : SpeedOptions)
        names.append(QString::fromUtf16(speed.name) + (&speed == &DefaultSpeed ? u" (the default)"_s : QString()));
    const QString last = names.takeLast();
    return u"The speed of an animation: %1 or %2."_s.arg(names.join(u", "_s), last);
}

const Command *findCommand(const QString &name)
{
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const Command &command) { return name == QLatin1String(command.name); });
    return found == Commands.end() ? nullptr : &*found;
}

int listLessonCharacters(const CommandContext &context)
{
    QTextStream &out = context.out;
    out << "volume\tlesson\tcharacter\tpinyin\tstrokes\twords\n";
    for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
        const QStringList tiles = BoardPlan::tileChars(lesson);
        for (int tile = 1; tile <= tiles.size(); ++tile) {
            const QString &character = tiles[tile - 1];
            const std::optional<CharacterScript> record = CharacterRecords::forTile(lesson, tile);
            const LessonWord *words = LessonWords::find(character.toUcs4().value(0));
            if (!record || !words) {
                context.err << "tulvane: no record for " << character << " of " << LessonCatalogue::label(lesson)
                            << ".\n";
                return 1;
            }
            out << LessonCatalogue::volume(lesson) << '\t' << LessonCatalogue::label(lesson) << '\t' << character
                << '\t' << words->pinyin << '\t' << record->StrokeCount << '\t' << words->words << '\n';
        }
    }
    return 0;
}

int printStrokes(const CommandContext &context)
{
    const QString trimmed = context.value.trimmed();
    const char32_t character = onlyCharacter(trimmed);
    if (character == 0) {
        context.err << "tulvane: "
                    << (trimmed.isEmpty() ? u"no character given"_s : trimmed + u" is not one character"_s) << '\n';
        return 2;
    }
    const auto found = StrokeLibrary::builtIn().find(character);
    if (!found) {
        context.err << "tulvane: no stroke data for " << context.value.trimmed() << '\n';
        return 2;
    }
    for (std::size_t stroke = 0; stroke < found->strokes.size(); ++stroke)
        context.out << stroke + 1 << '\t' << strokeTypeName(found->strokes[stroke].type) << '\n';
    return 0;
}

} // namespace tulvane::cli
