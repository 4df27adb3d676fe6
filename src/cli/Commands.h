#pragma once

#include "CommandLine.h"

#include <QString>

#include <span>

class QTextStream;

namespace tulvane::cli {

// What a command is given when it runs.
struct CommandContext {
    QString value;  // the option's value, for a command that takes one
    QTextStream &out;
    QTextStream &err;
};

// One command of the command line: a long option that does its work and
// ends the program instead of opening the window. Adding a command means
// adding one entry to commands() and its function.
struct Command {
    const char *name;         // long option name, without the dashes
    const char *valueName;    // name of its value in the help; nullptr: takes none
    const char *description;  // one sentence, for the help
    AppKind app;              // the application object it needs
    int (*run)(const CommandContext &context);  // returns the exit status
};

// Every command, in the order the help lists them.
std::span<const Command> commands();

// The command of that name, or nullptr.
const Command *findCommand(const QString &name);

// --list: every lesson tile's character as tab-separated text.
int listLessonCharacters(const CommandContext &context);

} // namespace tulvane::cli
