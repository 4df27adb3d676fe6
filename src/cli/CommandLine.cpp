#include "CommandLine.h"

#include "Commands.h"
#include "ProgressStore.h"

#include "Interruption.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>

#include <unistd.h>
#include <vector>

namespace tulvane::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

// Options that QApplication reads for the window, with or without a value
// of their own. They are Qt's business; the parser here skips them.
constexpr std::array<const char *, 15> QtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "display",
    "geometry", "name", "title", "visual",
};
constexpr std::array<const char *, 5> QtFlags = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

bool isIn(const auto &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(), [&name](const char *n) { return name == QLatin1String(n); });
}

// The arguments without Qt's window options (and their values); the names
// of those go to qtNames.
QStringList withoutQtOptions(const QStringList &arguments, QStringList &qtNames)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i == 0 || !argument.startsWith(u'-') || argument == u"--"_s) {
            kept.append(argument);
            continue;
        }
        QString name = argument.mid(argument.startsWith(u"--"_s) ? 2 : 1);
        const bool hasValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (isIn(QtOptionsWithValue, name)) {
            if (!hasValue)
                ++i;  // its value
            qtNames.append(name);
            continue;
        }
        if (isIn(QtFlags, name) && !hasValue) {
            qtNames.append(name);
            continue;
        }
        kept.append(argument);
    }
    return kept;
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{u"h"_s, u"help"_s}, u"Print this summary of the options and exit."_s};
    QCommandLineOption version{{u"v"_s, u"version"_s}, u"Print the program's name and version and exit."_s};
    std::vector<QCommandLineOption> commandOptions;
    // What the commands that make files take besides their value.
    QCommandLineOption output{{u"o"_s, u"output"_s}, u"The file a command writes."_s, u"file"_s};
    QCommandLineOption size{u"size"_s, sizeHelp(), u"n"_s};
    QCommandLineOption pupil{u"pupil"_s,
                             u"The pupil whose progress the window keeps, or --report reports; "
                             "added when new (a short name)."_s,
                             u"name"_s};
    QCommandLineOption speed{u"speed"_s, speedHelp(), u"name"_s};

    Parser()
    {
        parser.setApplicationDescription(
            u"Teaches the stroke order of Chinese characters. Without an option it opens its window."_s);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(output);
        parser.addOption(size);
        parser.addOption(speed);
        parser.addOption(pupil);
        parser.addPositionalArgument(u"folder"_s, u"The folder --frames writes into."_s, u"[folder]"_s);
        for (const Command &command : commands()) {
            QCommandLineOption option(QString::fromLatin1(command.name), helpText(command));
            if (command.valueName)
                option.setValueName(QString::fromLatin1(command.valueName));
            commandOptions.push_back(option);
            parser.addOption(option);
        }
    }
};

// \x1B, \x2028: a character's number for a message.
QString hexEscape(unsigned value, int digits)
{
    return u"\\x"_s + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

Options error(const QString &text)
{
    Options options;
    options.mode = Options::Mode::Error;
    options.error = text;
    return options;
}

// The commands that take `what`, as "--gif and --frames".
QString commandsTaking(unsigned what)
{
    QStringList names;
    for (const Command &command : commands()) {
        if (command.takes & what)
            names.append(u"--"_s + QLatin1String(command.name));
    }
    return names.size() < 2 ? names.join(QString()) : names.mid(0, names.size() - 1).join(u", "_s) + u" and "_s + names.last();
}

// The value of an option that may be given once, or why not.
bool single(const QCommandLineParser &parser, const QCommandLineOption &option, QString &value, QString &problem)
{
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        problem = u"Option --%1 is given more than once."_s.arg(option.names().constLast());
        return false;
    }
    value = values.value(0);
    return true;
}

// Checks the settings and the folder argument against what the command
// takes; a setting nothing takes is an error, as is a missing file.
Options withSettings(Options options, const Parser &p)
{
    const Command *command = options.mode == Options::Mode::Command ? findCommand(options.command) : nullptr;
    const unsigned takesByCommand = command ? command->takes : TakesNothing;
    const struct {
        const QCommandLineOption &option;
        unsigned takenBy;
        QString &value;
    } settings[] = {
        {p.output, TakesOutput | TakesFolder, options.output},
        {p.size, TakesSize, options.size},
        {p.speed, TakesSpeed, options.speed},
        {p.pupil, TakesPupil, options.pupil},
    };
    // The window keeps the progress of the pupil named.
    const unsigned takes = options.mode == Options::Mode::Window ? TakesPupil : takesByCommand;
    for (const auto &setting : settings) {
        if (!p.parser.isSet(setting.option))
            continue;
        const QString name = setting.option.names().constLast();
        if (!(takes & setting.takenBy))
            return error(u"Option --%1 applies to %2 only."_s.arg(name, commandsTaking(setting.takenBy)));
        QString problem;
        if (!single(p.parser, setting.option, setting.value, problem))
            return error(problem);
        if (setting.value.isEmpty())
            return error(u"Option --%1 needs a value."_s.arg(name));
    }

    if (p.parser.isSet(p.pupil)) {
        const std::optional<QString> name = ProgressStore::pupilName(options.pupil);
        if (!name)
            return error(u"Pupil name '%1' is not a short name (1 to %2 characters on one line)."_s.arg(
                options.pupil).arg(ProgressStore::LongestPupilName));
        options.pupil = *name;
    }

    const QStringList arguments = p.parser.positionalArguments();
    if (!arguments.isEmpty() && (!(takes & TakesFolder) || arguments.size() > 1 || !options.output.isEmpty())) {
        const bool secondFolder = (takes & TakesFolder) && options.output.isEmpty();
        return error(u"Unexpected argument '%1'."_s.arg(arguments.at(secondFolder ? 1 : 0)));
    }
    if (takes & TakesFolder) {
        if (!arguments.isEmpty())
            options.output = arguments.constFirst();
        if (options.output.isEmpty())
            return error(u"Option --%1 needs the folder to write into, after the options."_s.arg(options.command));
    }
    if ((takes & TakesOutput) && options.output.isEmpty())
        return error(u"Option --%1 needs the file to write, given with -o."_s.arg(options.command));
    return options;
}

} // namespace

Options parseArguments(const QStringList &arguments)
{
    Parser p;
    QStringList qtNames;
    if (!p.parser.parse(withoutQtOptions(arguments, qtNames)))
        return error(p.parser.errorText());
    Options options;
    options.qtOptions = qtNames;
    if (p.parser.isSet(p.help) || p.parser.isSet(p.version)) {
        if (!p.parser.positionalArguments().isEmpty())
            return error(u"Unexpected argument '%1'."_s.arg(p.parser.positionalArguments().constFirst()));
        options.mode = p.parser.isSet(p.help) ? Options::Mode::Help : Options::Mode::Version;
        return options;
    }
    for (std::size_t i = 0; i < p.commandOptions.size(); ++i) {
        if (!p.parser.isSet(p.commandOptions[i]))
            continue;
        if (options.mode == Options::Mode::Command)
            return error(u"Options --%1 and --%2 cannot be combined."_s.arg(options.command, commands()[i].name));
        options.mode = Options::Mode::Command;
        options.command = QString::fromLatin1(commands()[i].name);
        QString problem;
        if (commands()[i].valueName && !single(p.parser, p.commandOptions[i], options.value, problem))
            return error(problem);
    }
    // The commands draw off screen, whatever platform is asked for.
    if (options.mode == Options::Mode::Command && qtNames.contains(u"platform"_s))
        return error(u"Option -platform applies to the window only."_s);
    return withSettings(std::move(options), p);
}

Options parseArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QString::fromLocal8Bit(bytes);
        if (text.toLocal8Bit() != bytes) {
            QString shown;
            for (const char byte : bytes) {
                const auto value = static_cast<unsigned char>(byte);
                shown += value >= 0x20 && value < 0x7f ? QString(QChar(value)) : hexEscape(value, 2);
            }
            return error(u"Argument '%1' is not UTF-8 text."_s.arg(shown));
        }
        arguments.append(text);
    }
    return parseArguments(arguments);
}

QString oneLine(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
            shown += u"\\n"_s;
            break;
        case u'\r':
            shown += u"\\r"_s;
            break;
        case u'\t':
            shown += u"\\t"_s;
            break;
        default:
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                shown += hexEscape(c.unicode(), c.unicode() < 0x100 ? 2 : 4);
            else
                shown += c;
        }
    }
    return shown;
}

AppKind appKind(const Options &options)
{
    switch (options.mode) {
    case Options::Mode::Window:
        return AppKind::Widgets;
    case Options::Mode::Command:
        if (const Command *command = findCommand(options.command))
            return command->app;
        return AppKind::Core;
    case Options::Mode::Help:
    case Options::Mode::Version:
    case Options::Mode::Error:
        return AppKind::Core;
    }
    return AppKind::Core;
}

int run(const Options &options, QTextStream &out, QTextStream &err)
{
    switch (options.mode) {
    case Options::Mode::Help: {
        Parser p;
        out << p.parser.helpText();
        return 0;
    }
    case Options::Mode::Version:
        out << "tulvane " << TULVANE_VERSION << '\n';
        return 0;
    case Options::Mode::Command:
        if (const Command *command = findCommand(options.command))
            return command->run(
                CommandContext{options.value, options.output, options.size, options.speed, options.pupil, out, err});
        break;
    case Options::Mode::Window:
        break;
    case Options::Mode::Error:
        err << "tulvane: " << oneLine(options.error) << " See tulvane --help.\n";
        return 2;
    }
    err << "tulvane: nothing to run.\n";
    return 2;
}

int run(const Options &options)
{
    if (options.mode == Options::Mode::Command)
        watchInterruptions();
    QFile output;
    output.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    int status = 0;
    {
        QTextStream out(&output);
        QTextStream err(stderr);
        status = run(options, out, err);
    }
    endIfInterrupted();
    if (!output.flush() || output.error() != QFileDevice::NoError) {
        QTextStream(stderr) << "tulvane: cannot write the output: " << output.errorString() << '\n';
        return 2;
    }
    return status;
}

} // namespace tulvane::cli
