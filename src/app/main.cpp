#include "CommandLine.h"
#include "RuntimeFolder.h"
#include "Startup.h"

#include <QApplication>

// The command line decides what runs, before any application object exists:
// without options the window, otherwise a command, which needs no display.
int main(int argc, char *argv[])
{
    const tulvane::cli::Options options = tulvane::cli::parseArguments(argc, argv);
    switch (tulvane::cli::appKind(options)) {
    case tulvane::cli::AppKind::Widgets: {
        // Qt looks for its runtime folder while it starts; where there is
        // no private one of the user's, it makes one in the temporary
        // folder that stays behind, and warns.
        tulvane::cli::PrivateRuntimeFolder runtime;
        QApplication app(argc, argv);
        runtime.release();
        return tulvane::runWindow(app, options.pupil);
    }
    case tulvane::cli::AppKind::OffscreenGui: {
        // Qt's options for a window mean nothing off screen; the command
        // line has been read already.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int commandArgc = 1;
        tulvane::cli::PrivateRuntimeFolder runtime;
        QGuiApplication app(commandArgc, argv);
        runtime.release();
        return tulvane::cli::run(options);
    }
    case tulvane::cli::AppKind::Core:
        break;
    }
    QCoreApplication app(argc, argv);
    return tulvane::cli::run(options);
}
