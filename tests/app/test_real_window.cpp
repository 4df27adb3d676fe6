// The program in a real window on an X server (Xvfb in the test run): input
// that arrives while a character is being written waits for its pause, while
// a close request is heard at once; the exit question's standard buttons
// read in Chinese; and the program itself asks for the terms on its first
// start only, and ends with status 0 by Exit, on SIGTERM, SIGINT and SIGHUP,
// and when its window is destroyed by another program. Skipped when there is
// no display.

#include "CharacterHub.h"
#include "DesktopIdentity.h"
#include "FirstRun.h"
#include "Form1Harness.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <signal.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

using namespace tulvane;
using namespace tulvane::testing;
using namespace std::chrono_literals;

using WindowId = quint32;  // an X window

namespace {

constexpr int SkipStatus = 77;

QString xdotool(const QStringList &arguments, int timeoutMs = 10000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The X window of a process's top-level window with exactly this title, or 0.
WindowId findWindow(qint64 pid, const QString &title, int timeoutMs = 10000)
{
    const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                QLatin1Char('^') + title + QLatin1Char('$')},
                               timeoutMs);
    const WindowId window = id.section(QLatin1Char('\n'), 0, 0).toUInt();
    if (window)
        QTest::qWait(300);  // mapped is not yet ready for input
    return window;
}

// Through the X server's own input queue, like the clicks, so that a key
// cannot overtake a click made before it.
void pressReturnIn(WindowId window)
{
    xdotool({QStringLiteral("windowfocus"), QString::number(window)});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

QPoint topLeftOf(WindowId window)
{
    const QString geometry =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QPoint at;
    for (const QString &line : geometry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("X=")))
            at.setX(line.mid(2).toInt());
        if (line.startsWith(QLatin1String("Y=")))
            at.setY(line.mid(2).toInt());
    }
    return at;
}

// Asks a window to close as a window manager does: a WM_DELETE_WINDOW message
// of the WM_PROTOCOLS kind, sent through the X server to the window's owner.
void sendCloseRequest(WindowId window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const auto atom = [connection](const char *name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

struct Program {
    QProcess process;
    explicit Program(const QString &configHome,
                     const std::function<void(QProcessEnvironment &)> &adjust = {})
    {
        // Without a window manager, keyboard input follows the pointer: keep it
        // off the place where the new windows appear.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (adjust)
            adjust(environment);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TULVANE_EXECUTABLE), {});
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    WindowId window(const QString &title, int timeoutMs = 20000)
    {
        return findWindow(process.processId(), title, timeoutMs);
    }
    // Ends the program as a user does: "退出" on the main window, then OK.
    bool exitedWith(WindowId main, int status)
    {
        // "退出" stands at (6600, 1080) twips, 735 × 375, on the main window.
        const QPoint exit = topLeftOf(main) + QPoint(440 + 24, 72 + 12);
        xdotool({QStringLiteral("mousemove"), QString::number(exit.x()), QString::number(exit.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        const WindowId question = window(QStringLiteral("退出确认"));
        if (!question)
            return false;
        pressReturnIn(question);
        return endedWith(status);
    }
    bool endedWith(int status)
    {
        const bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(20000);
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == status;
    }
    void signal(int signalNumber) { ::kill(static_cast<pid_t>(process.processId()), signalNumber); }
};

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aClickDuringTheStrokesIsHandledInThePause();
    void aCloseRequestDuringTheStrokesHidesTheWindowAtOnce();
    void theExitQuestionAsksInChinese();
    // The real program, in this order: first start, then after agreeing.
    void enterAtOnceDeclinesTheTerms();
    void aSignalDuringTheAgreementEndsWritingNothing();
    void agreeingWritesTheMarkerAndOpensTheMainWindow();
    void laterStartsOpenTheMainWindowDirectly();
    void signalsEndTheProgramInOrder_data();
    void signalsEndTheProgramInOrder();
    void aMainWindowDestroyedFromOutsideEndsTheProgram();
    void noRuntimeFolderIsLeftNorWarnedAbout_data();
    void noRuntimeFolderIsLeftNorWarnedAbout();

private:
    QString marker() const;
    QTemporaryDir m_configHome;
};

void TestRealWindow::aClickDuringTheStrokesIsHandledInThePause()
{
    // Paced strokes of about half a second, so the click surely lands in them.
    Form1Harness h(20ms, 5ms, 3us);
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    h.click("Option2");
    const QPoint second = h.form->controls().tiles[1]->mapToGlobal(QPoint(20, 20));
    QStringList order;
    connect(&h.form->hub(), &CharacterHub::characterStarted, h.form.get(), [&](const CharacterScript &script) {
        order << QStringLiteral("start ") + script.Glyph;
        if (script.Glyph == QStringLiteral("一")) {
            // A real click from the X server, while the strokes of 一 run.
            xdotool({QStringLiteral("mousemove"), QString::number(second.x()), QString::number(second.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
        }
    });
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&](const CharacterScript &script) { order << QStringLiteral("done ") + script.Glyph; });
    h.clickTile(1);
    QCOMPARE(order, (QStringList{QStringLiteral("start 一"), QStringLiteral("done 一"), QStringLiteral("start 三"),
                                 QStringLiteral("done 三")}));
}

void TestRealWindow::aCloseRequestDuringTheStrokesHidesTheWindowAtOnce()
{
    // Paced strokes of about half a second, so the request surely lands in
    // them; the window system delivers it as it does a window manager's.
    Form1Harness h(20ms, 5ms, 3us);
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    h.click("Option2");
    const WindowId window = static_cast<WindowId>(h.form->winId());
    bool shownWhenTheStrokesEnded = true;
    connect(&h.form->hub(), &CharacterHub::characterStarted, h.form.get(),
            [window] { sendCloseRequest(window); });
    connect(&h.form->hub(), &CharacterHub::characterWritten, h.form.get(),
            [&] { shownWhenTheStrokesEnded = h.form->isVisible(); });
    h.clickTile(1);
    QVERIFY2(!shownWhenTheStrokesEnded, "the window stayed on the screen until the strokes ended");
    QCOMPARE(h.endings, QList<int>{0});
}

namespace {

const QString DialogTitle = QStringLiteral("欢迎使用Tulvane软件");
// The default pupil's name after the program's.
const QString MainTitle = QStringLiteral("Tulvane（2.1） — 小朋友");

// Runs one scenario against the real program, and once more if it fails.
// With no window manager on the test display, nothing says when a new window
// is ready for input, and on a busy machine an input can be lost; a fault of
// the program fails both times.
bool twice(const std::function<QString()> &scenario)
{
    QString failure = scenario();
    if (failure.isEmpty())
        return true;
    qWarning("first attempt failed (%s); trying once more", qPrintable(failure));
    failure = scenario();
    if (!failure.isEmpty())
        qWarning("%s", qPrintable(failure));
    return failure.isEmpty();
}

// Starts the program, waits for its window of this title, lets something
// happen to it from outside, and expects the program to end with status 0.
QString endsWithStatus0(const QString &configHome, const QString &title,
                        const std::function<void(Program &, WindowId)> &fromOutside)
{
    Program program(configHome);
    const WindowId window = program.window(title);
    if (!window)
        return QStringLiteral("no window ") + title;
    fromOutside(program, window);
    if (!program.endedWith(0))
        return QStringLiteral("the program did not end with status 0");
    return QString();
}

} // namespace

void TestRealWindow::theExitQuestionAsksInChinese()
{
    // Qt's own texts, installed as the program does at start-up.
    const std::unique_ptr<QTranslator> translator(installQtChineseTexts(*qApp));
    QVERIFY(translator);
    QString ok;
    QString cancel;
    QList<int> endings;
    QVERIFY(twice([&]() -> QString {
        QtMessageBoxes boxes;
        Form1Options options;
        options.demoInterval = 5ms;
        options.pauseInterval = 2ms;
        options.probeCost = 0ns;
        Form1 form(boxes, [&endings](int status) { endings << status; }, options);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return QStringLiteral("no main window");
        // The question runs an event loop of its own: read it from there, and
        // answer "取消" with a real click.
        bool answered = false;
        bool clickLost = false;
        QTimer reader;
        reader.setInterval(20);
        connect(&reader, &QTimer::timeout, &form, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            reader.stop();
            QAbstractButton *yes = box->button(QMessageBox::Ok);
            QAbstractButton *no = box->button(QMessageBox::Cancel);
            ok = yes ? yes->text() : QString();
            cancel = no ? no->text() : QString();
            if (!no) {
                box->reject();
                return;
            }
            QTest::qWait(300);  // mapped is not yet ready for input
            const QPoint at = no->mapToGlobal(no->rect().center());
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
            QTimer::singleShot(5000, box, [&clickLost, box] {
                clickLost = true;
                box->reject();
            });
            connect(box, &QDialog::finished, &form, [&answered] { answered = true; });
        });
        reader.start();
        // "退出", as a user clicks it.
        const QPushButton *exit = form.findChild<QPushButton *>(QStringLiteral("Command6"));
        const QPoint at = exit->mapToGlobal(exit->rect().center());
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        if (!QTest::qWaitFor([&] { return answered; }, 15000))
            return QStringLiteral("no exit question");
        if (clickLost)
            return QStringLiteral("the click on the question was lost");
        return QString();
    }));
    QCOMPARE(ok, QStringLiteral("确定"));
    QCOMPARE(cancel, QStringLiteral("取消"));
    QVERIFY(endings.isEmpty());  // the click did answer 取消
}

void TestRealWindow::initTestCase()
{
    QVERIFY(m_configHome.isValid());
}

QString TestRealWindow::marker() const
{
    return QFile::decodeName(markerPath(QFile::encodeName(m_configHome.filePath(QStringLiteral("tulvane")))));
}

void TestRealWindow::enterAtOnceDeclinesTheTerms()
{
    // Enter confirms the preselected "我不同意": the program ends, writing nothing.
    QVERIFY(twice([this]() -> QString {
        Program program(m_configHome.path());
        const WindowId dialog = program.window(DialogTitle);
        if (!dialog)
            return QStringLiteral("no agreement dialog");
        pressReturnIn(dialog);
        if (!program.endedWith(0))
            return QStringLiteral("the program did not end with 0");
        return QString();
    }));
    QVERIFY(!QFile::exists(marker()));
}

void TestRealWindow::aSignalDuringTheAgreementEndsWritingNothing()
{
    QVERIFY(twice([this] {
        return endsWithStatus0(m_configHome.path(), DialogTitle, [](Program &program, WindowId) {
            program.signal(SIGTERM);
        });
    }));
    QVERIFY(!QFile::exists(marker()));
}

void TestRealWindow::agreeingWritesTheMarkerAndOpensTheMainWindow()
{
    QVERIFY(twice([this]() -> QString {
        QFile::remove(marker());
        Program program(m_configHome.path());
        const WindowId dialog = program.window(DialogTitle);
        if (!dialog)
            return QStringLiteral("no agreement dialog");
        // "我同意" stands at (1320 + 360, 2880 + 600) twips in the dialog.
        const QPoint agree = topLeftOf(dialog) + QPoint(112 + 12, 232 + 8);
        xdotool({QStringLiteral("mousemove"), QString::number(agree.x()), QString::number(agree.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        pressReturnIn(dialog);
        const WindowId main = program.window(MainTitle);
        if (!main)
            return QStringLiteral("no main window after agreeing");
        QFile file(marker());
        if (!file.exists() || file.size() != 0)
            return QStringLiteral("no empty marker");
        if (!program.exitedWith(main, 0))
            return QStringLiteral("Exit and OK did not end the program with 0");
        return QString();
    }));
}

void TestRealWindow::laterStartsOpenTheMainWindowDirectly()
{
    QVERIFY(QFile::exists(marker()));
    QVERIFY(twice([this]() -> QString {
        Program program(m_configHome.path());
        const WindowId main = program.window(MainTitle);
        if (!main)
            return QStringLiteral("no main window");
        if (program.window(DialogTitle, 500))
            return QStringLiteral("the agreement dialog came again");
        if (!program.exitedWith(main, 0))
            return QStringLiteral("Exit and OK did not end the program with 0");
        return QString();
    }));
}

void TestRealWindow::signalsEndTheProgramInOrder_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestRealWindow::signalsEndTheProgramInOrder()
{
    QFETCH(int, signalNumber);
    QVERIFY(QFile::exists(marker()));
    QVERIFY(twice([this, signalNumber] {
        return endsWithStatus0(m_configHome.path(), MainTitle, [signalNumber](Program &program, WindowId) {
            program.signal(signalNumber);
        });
    }));
}

void TestRealWindow::aMainWindowDestroyedFromOutsideEndsTheProgram()
{
    QVERIFY(QFile::exists(marker()));
    QVERIFY(twice([this] {
        return endsWithStatus0(m_configHome.path(), MainTitle, [](Program &, WindowId main) {
            xdotool({QStringLiteral("windowclose"), QString::number(main)});  // destroys the X window
        });
    }));
}

void TestRealWindow::noRuntimeFolderIsLeftNorWarnedAbout_data()
{
    QTest::addColumn<QString>("runtimeFolder");  // relative to a temporary folder; empty: unset
    QTest::addColumn<int>("mode");               // of the folder made there beforehand, 0: none made
    QTest::newRow("unset") << QString() << 0;
    QTest::newRow("missing") << QStringLiteral("missing") << 0;
    QTest::newRow("open to others") << QStringLiteral("open") << 0755;
}

// Where XDG_RUNTIME_DIR names no private folder of the user's, Qt makes
// runtime-$USER in the temporary folder and warns about it on stderr (or
// changes the permissions of the folder named). The window does neither.
// (The sound library makes a missing folder named there for its own use;
// that is not Qt's folder and not checked here.)
void TestRealWindow::noRuntimeFolderIsLeftNorWarnedAbout()
{
    QFETCH(QString, runtimeFolder);
    QFETCH(int, mode);
    QVERIFY(QFile::exists(marker()));
    QVERIFY(twice([&]() -> QString {
        QTemporaryDir temp;
        const QString tempFolder = temp.filePath(QStringLiteral("tmp"));
        QDir().mkpath(tempFolder);
        const QString named = runtimeFolder.isEmpty() ? QString() : temp.filePath(runtimeFolder);
        if (mode != 0 && (!QDir().mkpath(named) || ::chmod(QFile::encodeName(named).constData(), mode_t(mode)) != 0))
            return QStringLiteral("cannot make ") + named;
        Program program(m_configHome.path(), [&](QProcessEnvironment &environment) {
            environment.insert(QStringLiteral("TMPDIR"), tempFolder);
            if (named.isEmpty())
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            else
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), named);
        });
        if (!program.window(MainTitle))
            return QStringLiteral("no main window");
        program.signal(SIGTERM);
        if (!program.endedWith(0))
            return QStringLiteral("the program did not end with status 0");
        const QStringList left =
            QDir(tempFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!left.isEmpty())
            return QStringLiteral("left in the temporary folder: ") + left.join(QLatin1Char(' '));
        const QString errors = QString::fromLocal8Bit(program.process.readAllStandardError());
        if (errors.contains(QStringLiteral("XDG_RUNTIME_DIR")) || errors.contains(QStringLiteral("runtime")))
            return QStringLiteral("warned: ") + errors;
        struct stat status = {};
        if (mode != 0
            && (::stat(QFile::encodeName(named).constData(), &status) != 0 || int(status.st_mode & 07777) != mode))
            return QStringLiteral("the permissions of the folder named were changed");
        return QString();
    }));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no X display: skipped\n", stdout);
        return SkipStatus;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestRealWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_real_window.moc"
