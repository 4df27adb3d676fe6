#include "Startup.h"

#include "AgreementDialog.h"
#include "DesktopIdentity.h"
#include "FirstRun.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "SystemServices.h"
#include "UnixSignalWatch.h"
#include "WindowLossWatch.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace tulvane {

int runWindow(QApplication &app, const QString &pupil)
{
    QApplication::setApplicationName(QStringLiteral("tulvane"));
    QApplication::setStyle(new WindowStyle);
    joinDesktop(app);
    // The program ends only by its own decision: Exit, closing the main
    // window, a missing font or declined terms. The main window is hidden
    // while the information window is open, and that is no reason to stop.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitStatus = -1;
    const auto endProgram = [&exitStatus](int status) {
        if (exitStatus < 0)
            exitStatus = status;
        QCoreApplication::exit(status);
    };

    QtMessageBoxes boxes;
    const QByteArray windowsDir = configDirectory();
    std::unique_ptr<Form1> mainWindow;
    const auto showMainWindow = [&] {
        Form1Options options;
        options.progress.pupil = pupil;
        mainWindow = std::make_unique<Form1>(boxes, endProgram, options);
        mainWindow->show();
    };

    // SIGTERM, SIGINT and SIGHUP, and a window of ours destroyed by another
    // program, end the program as closing its window does: at once, or right
    // after the strokes being written, with status 0.
    const auto endInOrder = [&] {
        if (mainWindow)
            mainWindow->close();
        else
            endProgram(0);
    };
    UnixSignalWatch signalWatch({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&signalWatch, &UnixSignalWatch::received, &app, endInOrder);
    WindowLossWatch windowLoss;
    QObject::connect(&windowLoss, &WindowLossWatch::windowLost, &app, endInOrder);

    QPointer<AgreementDialog> dialog;
    if (agreementNeeded(windowsDir)) {
        dialog = new AgreementDialog(systemBeep, configDirectory);
        QObject::connect(dialog, &AgreementDialog::declined, &app, [&] { endProgram(0); });
        QObject::connect(dialog, &AgreementDialog::dismissed, &app, [&] { endProgram(0); });
        QObject::connect(dialog, &AgreementDialog::agreed, &app, showMainWindow);
        dialog->show();
    } else {
        showMainWindow();
    }

    // The font check runs when the main window is first shown and may have
    // ended the program already.
    const int status = exitStatus >= 0 ? exitStatus : QApplication::exec();
    delete dialog.data();  // still there when the terms were declined
    return exitStatus >= 0 ? exitStatus : status;
}

} // namespace tulvane
