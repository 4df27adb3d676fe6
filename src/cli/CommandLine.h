#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace tulvane::cli {

// Which application object a run needs, so that main() creates it before
// anything else: the window needs widgets; commands that print text need
// only the core; commands that draw (pictures, documents) need fonts and
// images but no display.
enum class AppKind {
    Widgets,
    Core,
    OffscreenGui,
};

// What the command line asks for. Parsed from the raw arguments before any
// application object exists.
struct Options {
    enum class Mode {
        Window,   // no option: open the main window
        Help,     // -h, --help: print the options
        Version,  // -v, --version
        Command,  // one of the commands, named in `command`
        Error,    // not understood; `error` says why, on one line
    };
    Mode mode = Mode::Window;
    QString command;  // the command's long option name, e.g. "list"
    QString value;    // the command's value, for a command that takes one
    QString output;   // -o FILE, or the folder a command writes into
    QString size;     // --size N, as given
    QString speed;    // --speed NAME, as given
    QString pupil;    // --pupil NAME, trimmed; empty: the default pupil
    QString error;
    QStringList qtOptions;  // Qt's own options given, by name ("platform")
};

// Reads the arguments as the program received them (arguments[0] is the
// program's name). Qt's own options for a window (-platform, -style,
// -display and the like) are left to Qt and do not count; any other option,
// an argument that is not an option, or two commands at once are errors.
Options parseArguments(const QStringList &arguments);
// The same from main()'s arguments as the system gave them: an argument
// that is not UTF-8 text is an error, since no file of its exact name could
// be written from it.
Options parseArguments(int argc, const char *const *argv);

// Text shown on one line: control characters as escapes (\n, \t, \x1B).
QString oneLine(const QString &text);

// The application object the options need.
AppKind appKind(const Options &options);

// Runs everything but the window, once the application object exists:
// prints the help or the version, runs a command, or reports the error as
// one line on err. Returns the exit status: 0 on success, 2 when the command
// line was not understood, and what a command returns otherwise.
int run(const Options &options, QTextStream &out, QTextStream &err);
// The same on the standard output and error streams. A command that is
// interrupted while it writes removes what it staged and ends by the signal;
// output that cannot be written (a full disk, a closed pipe) is an error
// with status 2.
int run(const Options &options);

} // namespace tulvane::cli
