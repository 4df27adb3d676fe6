#include "CommandLine.h"
#include "Startup.h"

#include <QApplication>

// The command line decides what runs, before any application object exists:
// without options the window, otherwise a command, which needs no display.
int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const tulvane::cli::Options options = tulvane::cli::parseArguments(arguments);
    switch (tulvane::cli::appKind(options)) {
    case tulvane::cli::AppKind::Widgets: {
        QApplication app(argc, argv);
        return tulvane::runWindow(app);
    }
    case tulvane::cli::AppKind::OffscreenGui: {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return tulvane::cli::run(options);
    }
    case tulvane::cli::AppKind::Core:
        break;
    }
    QCoreApplication app(argc, argv);
    return tulvane::cli::run(options);
}
