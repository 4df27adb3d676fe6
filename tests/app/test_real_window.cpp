// The program in a real window on an X server (Xvfb in the test run): input
// that arrives while a character is being written waits for its pause, and
// the program itself starts, asks for the terms once and ends with status 0.
// Skipped when there is no display.

#include "FirstRun.h"
#include "Form1Harness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace tulvane;
using namespace tulvane::testing;
using namespace std::chrono_literals;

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
xcb_window_t findWindow(qint64 pid, const QString &title, int timeoutMs = 10000)
{
    const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                QLatin1Char('^') + title + QLatin1Char('$')},
                               timeoutMs);
    const xcb_window_t window = id.section(QLatin1Char('\n'), 0, 0).toUInt();
    if (window)
        QTest::qWait(300);  // mapped is not yet ready for input
    return window;
}

// What the close box does: the window manager's delete request.
void requestClose(xcb_window_t window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto atom = [connection](const char *name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        xcb_atom_t result = XCB_ATOM_NONE;
        if (reply)
            result = reply->atom;
        std::free(reply);
        return result;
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
    xcb_disconnect(connection);
}

void pressReturnIn(xcb_window_t window)
{
    xdotool({QStringLiteral("windowfocus"), QString::number(window)});
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(window), QStringLiteral("Return")});
}

struct Program {
    QProcess process;
    explicit Program(const QString &configHome)
    {
        // Without a window manager, keyboard input follows the pointer: keep it
        // off the place where the new windows appear.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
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
    xcb_window_t window(const QString &title, int timeoutMs = 10000)
    {
        return findWindow(process.processId(), title, timeoutMs);
    }
    bool endedWith(int status)
    {
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == status;
    }
};

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClickDuringTheStrokesIsHandledInThePause();
    void firstRunAsksForTheTermsThenOpensTheWindowDirectly();
};

void TestRealWindow::aClickDuringTheStrokesIsHandledInThePause()
{
    // Paced strokes of about half a second, so the click surely lands in them.
    Form1Harness h(20ms, 5ms, 3us);
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    h.click("Option2");
    const QPoint second = h.form->controls().tiles[1]->mapToGlobal(QPoint(20, 20));
    QStringList order;
    connect(&h.form->demonstration(), &Demonstration::characterStarted, h.form.get(), [&](const QString &glyph) {
        order << QStringLiteral("start ") + glyph;
        if (glyph == QStringLiteral("一")) {
            // A real click from the X server, while the strokes of 一 run.
            xdotool({QStringLiteral("mousemove"), QString::number(second.x()), QString::number(second.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
        }
    });
    connect(&h.form->demonstration(), &Demonstration::strokesDone, h.form.get(),
            [&](const QString &glyph) { order << QStringLiteral("done ") + glyph; });
    h.clickTile(1);
    QCOMPARE(order, (QStringList{QStringLiteral("start 一"), QStringLiteral("done 一"), QStringLiteral("start 三"),
                                 QStringLiteral("done 三")}));
}

void TestRealWindow::firstRunAsksForTheTermsThenOpensTheWindowDirectly()
{
    QTemporaryDir configHome;
    QVERIFY(configHome.isValid());
    const QString marker = markerPath(configHome.filePath(QStringLiteral("tulvane")));
    const QString dialogTitle = QStringLiteral("欢迎使用Tulvane软件");
    const QString mainTitle = QStringLiteral("Tulvane（2.1）");

    {  // Enter at once confirms the preselected "我不同意": the program ends.
        Program program(configHome.path());
        const xcb_window_t dialog = program.window(dialogTitle);
        QVERIFY(dialog);
        pressReturnIn(dialog);
        QVERIFY(program.endedWith(0));
        QVERIFY(!QFile::exists(marker));
    }
    {  // "我同意", then Enter: an empty marker and the main window.
        Program program(configHome.path());
        const xcb_window_t dialog = program.window(dialogTitle);
        QVERIFY(dialog);
        const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                          QString::number(dialog)});
        int x = 0;
        int y = 0;
        for (const QString &line : geometry.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("X=")))
                x = line.mid(2).toInt();
            if (line.startsWith(QLatin1String("Y=")))
                y = line.mid(2).toInt();
        }
        // "我同意" stands at (1320 + 360, 2880 + 600) twips in the dialog.
        xdotool({QStringLiteral("mousemove"), QString::number(x + 112 + 12), QString::number(y + 232 + 8),
                 QStringLiteral("click"), QStringLiteral("1")});
        pressReturnIn(dialog);
        const xcb_window_t main = program.window(mainTitle);
        QVERIFY(main);
        QFile file(marker);
        QVERIFY(file.exists());
        QCOMPARE(file.size(), 0);
        requestClose(main);
        QVERIFY(program.endedWith(0));
    }
    {  // The next start opens the main window directly; closing it ends with 0.
        Program program(configHome.path());
        const xcb_window_t main = program.window(mainTitle);
        QVERIFY(main);
        QCOMPARE(program.window(dialogTitle, 500), xcb_window_t(0));
        requestClose(main);
        QVERIFY(program.endedWith(0));
    }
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
