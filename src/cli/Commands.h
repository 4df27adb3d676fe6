#pragma once

#include "CommandLine.h"

#include <QString>

#include <span>

class QTextStream;

namespace tulvane::cli {

// What a command is given when it runs.
struct CommandContext {
    QString value;   // the option's value, for a command that takes one
    QString output;  // the file or folder it writes, for a command that takes one
    QString size;    // --size as given, empty when not
    QString speed;   // --speed as given, empty when not
    QString pupil;   // --pupil, trimmed; empty when not
    QTextStream &out;
    QTextStream &err;
};

// What a command takes besides its value; the parser refuses the others.
enum CommandTakes : unsigned {
    TakesNothing = 0,
    TakesOutput = 1,  // -o FILE, which it needs
    TakesFolder = 2,  // a folder, which it needs: the one argument after the options, or -o
    TakesSize = 4,    // --size N
    TakesSpeed = 8,   // --speed NAME
    TakesPupil = 16,  // --pupil NAME
};

// One command of the command line: a long option that does its work and
// ends the program instead of opening the window. Adding a command means
// adding one entry to commands() and its function.
struct Command {
    const char *name;         // long option name, without the dashes
    const char *valueName;    // name of its value in the help; nullptr: takes none
    // One sentence, for the help. For a command that takes --size and
    // --speed it ends before the full stop, and the help adds the defaults
    // (helpText).
    const char *description;
    AppKind app;              // the application object it needs
    int (*run)(const CommandContext &context);  // returns the exit status
    unsigned takes;           // CommandTakes flags
};

// Every command, in the order the help lists them.
std::span<const Command> commands();

// A command's sentence in the help.
QString helpText(const Command &command);
// The help of --size and --speed, from the animations' range, default size
// and the speed options.
QString sizeHelp();
QString speedHelp();

// The command of that name, or nullptr.
const Command *findCommand(const QString &name);

// --list: every lesson tile's character as tab-separated text.
int listLessonCharacters(const CommandContext &context);

// --strokes: the strokes of one character, a line each: number, tab, name.
int printStrokes(const CommandContext &context);

// The exports (ExportCommands.cpp). Each writes its file whole or not at
// all; anything wrong is one line on err, with exit status 2.
// --sheet: the practice sheet of a lesson, a volume or characters, as PDF.
int saveSheetCommand(const CommandContext &context);
// --gif: the writing of one character as an animated GIF.
int saveGifCommand(const CommandContext &context);
// --strip: the stroke sequence of one character as a PNG strip.
int saveStripCommand(const CommandContext &context);
// --frames: every frame of the writing as numbered PNGs in a folder.
int saveFramesCommand(const CommandContext &context);

// --report: a pupil's progress as a PDF or CSV file (ReportCommand.cpp).
int saveReportCommand(const CommandContext &context);
// --say: what the program says for a character or a word, as a WAV file
// (SpeechCommands.cpp); written whole or not at all.
int saySpeechCommand(const CommandContext &context);
// The lookups (LookupCommands.cpp).
// --find: the characters a pinyin query finds; status 1 when there is none,
// 2 when the query is not pinyin.
int findPinyinCommand(const CommandContext &context);
// --recognize: the characters drawn strokes in a JSON file may be; status 1
// when the handwriting model is not installed, 2 for an unreadable file.
int recogniseCommand(const CommandContext &context);

} // namespace tulvane::cli
