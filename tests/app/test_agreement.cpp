// Tests of the first-run agreement: the marker file, the system services it
// relies on and the terms-of-use dialog.

#include "AgreementDialog.h"
#include "FirstRun.h"
#include "SystemServices.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tulvane::AgreementDialog;

namespace {

// An effective uid of zero passes folder permission checks, so the test that relies on them is
// skipped when run this way.
bool runningAsRoot()
{
    return geteuid() == 0;
}

// Returns true only when the file opens for writing and every byte of content is written.
bool makeFile(const QString &path, const QByteArray &content = {})
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Restores an environment variable when it goes out of scope.
class EnvGuard
{
public:
    // Records whether the variable was set, not just its value, so the destructor can tell an
    // unset variable from an empty one and restore the right one.
    explicit EnvGuard(const char *name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {}
    ~EnvGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    // Not copyable, so a copy's destructor cannot restore the variable a second time.
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_value;
};

// The ways a test confirms the dialog; the confirm rows expect Escape to act like OK, not like a
// cancel.
enum class How { Click, Return, KeypadEnter, Escape };

// The click goes to the button named cmdOK, while the keys go to the dialog itself and reach
// whatever it does with Return, keypad Enter or Escape.
void pressOk(AgreementDialog *dialog, How how)
{
    switch (how) {
    case How::Click:
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
        break;
    case How::Return:
        QTest::keyClick(dialog, Qt::Key_Return);
        break;
    case How::KeypadEnter:
        QTest::keyClick(dialog, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case How::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
}

} // namespace

// Registers How with the meta-type system, so it can be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(How)

class TestAgreement : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data supplies the rows for the slot of the same name without the
    // suffix.
    void markerPath_data();
    void markerPath();
    void markerPresent_data();
    void markerPresent();
    void writeMarker_data();
    void writeMarker();
    void agreementFollowsMarker();

    void configDirectory_data();
    void configDirectory();
    void keepOnTopKeepsGeometry_data();
    void keepOnTopKeepsGeometry();

    void dialogWindow();
    void dialogControls_data();
    void dialogControls();
    void dialogChoices();
    void confirm_data();
    void confirm();
    void agreeingSurvivesWriteFailure();
    void closeBoxDismisses();

private:
    // Builds a fresh dialog with no parent, wired to the counters and m_events; each caller
    // deletes it or lets it delete itself.
    AgreementDialog *makeDialog();

    // Shared by the tests that need a folder outside each call; it lives as long as the test
    // object.
    QTemporaryDir m_tmp;
    // Returned by the look-up function given to each dialog; tests set it before confirming, so
    // the marker goes into a temporary folder.
    QByteArray m_windowsDir;
    // Calls to the beep function, reset by makeDialog().
    int m_beeps = 0;
    // Calls to the folder look-up function, reset by makeDialog().
    int m_lookUps = 0;
    QStringList m_events; // beeps and signals in the order they happened
};

// ---------------------------------------------------------------- marker file

namespace {

// Gives the path in the local 8-bit file-name encoding, the byte form the functions under test
// take.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// What stands at a path, without following a link.
QString kindAt(const QByteArray &path)
{
    // lstat reports a link itself rather than its target, and any failure, including a missing
    // path, gives "nothing".
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    return QStringLiteral("other");
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A marker text instead of an empty result, so a failed read cannot pass for an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Runs writeMarker on a thread of its own, so that a call that blocks fails
// the test instead of hanging it. After the limit, release() must unblock it.
std::optional<bool> writeMarkerWithin(const QByteArray &folder, std::chrono::seconds limit,
                                      const std::function<void()> &release)
{
    // std::launch::async forces a thread of its own, and folder is captured by value so the thread
    // never refers to the caller's copy.
    auto result = std::async(std::launch::async, [folder] { return tulvane::writeMarker(folder); });
    if (result.wait_for(limit) == std::future_status::ready)
        return result.get();
    // Without release() the wait below, and the future's destructor, would block for as long as
    // the call does.
    release();
    result.wait();
    return std::nullopt;
}

} // namespace

void TestAgreement::markerPath_data()
{
    QTest::addColumn<QByteArray>("dir");
    QTest::addColumn<QByteArray>("expected");
    // markerPath appends "/BQXWTRV.DLL" byte for byte, whatever encoding the folder name has.
    QTest::newRow("absolute") << QByteArray("/home/pupil/.config/tulvane")
                              << QByteArray("/home/pupil/.config/tulvane/BQXWTRV.DLL");
    QTest::newRow("non-ASCII") << native(QStringLiteral("/tmp/学生"))
                               << native(QStringLiteral("/tmp/学生/BQXWTRV.DLL"));
    QTest::newRow("not UTF-8") << QByteArray("/tmp/caf\xe9") << QByteArray("/tmp/caf\xe9/BQXWTRV.DLL");
    // An unknown (null) folder gives a null path.
    QTest::newRow("unknown folder") << QByteArray() << QByteArray();
}

void TestAgreement::markerPath()
{
    QFETCH(QByteArray, dir);
    QFETCH(QByteArray, expected);
    // The name constant is checked too, so a change to it shows up here.
    QCOMPARE(QString::fromLatin1(tulvane::AgreementMarkerName), QStringLiteral("BQXWTRV.DLL"));
    QCOMPARE(tulvane::markerPath(dir), expected);
}

void TestAgreement::markerPresent_data()
{
    // What counts as "already agreed", for everything that may stand at the
    // marker's place.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("present");
    // Only something that resolves to a regular file, or a loop of links, counts; so does a file
    // behind a folder that cannot be searched. A dangling link, folders and FIFOs, direct or
    // through a link, do not count.
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("empty file") << "empty file" << true;
    QTest::newRow("file with content") << "file with content" << true;
    QTest::newRow("read-only file") << "read-only file" << true;
    QTest::newRow("link to a file") << "link to a file" << true;
    QTest::newRow("dangling link") << "dangling link" << false;
    QTest::newRow("loop of links") << "loop of links" << true;
    QTest::newRow("directory") << "directory" << false;
    QTest::newRow("link to a directory") << "link to a directory" << false;
    QTest::newRow("FIFO") << "FIFO" << false;
    QTest::newRow("link to a FIFO") << "link to a FIFO" << false;
    QTest::newRow("parent is a file") << "parent is a file" << false;
    QTest::newRow("parent not searchable") << "parent not searchable" << true;
}

void TestAgreement::markerPresent()
{
    QFETCH(QString, setup);
    QFETCH(bool, present);

    // Each row gets its own temporary folder, so rows never see one another's leftovers.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path() + QStringLiteral("/win");
    QVERIFY(QDir().mkpath(dir));
    // Built through markerPath, so the setups follow any change of the marker name.
    QString path = QFile::decodeName(tulvane::markerPath(native(dir)));
    const QString elsewhere = tmp.path() + QStringLiteral("/elsewhere");

    if (setup == QLatin1String("empty file")) {
        QVERIFY(makeFile(path));
    } else if (setup == QLatin1String("file with content")) {
        QVERIFY(makeFile(path, "x"));
    } else if (setup == QLatin1String("read-only file")) {
        QVERIFY(makeFile(path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else if (setup == QLatin1String("link to a file")) {
        QVERIFY(makeFile(elsewhere));
        QVERIFY(QFile::link(elsewhere, path));
    } else if (setup == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(elsewhere, path));
    } else if (setup == QLatin1String("loop of links")) {
        // A link that points at itself makes the loop.
        QVERIFY(QFile::link(path, path));
    } else if (setup == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (setup == QLatin1String("link to a directory")) {
        // tmp.path() is a folder, so this is a link to a directory.
        QVERIFY(QFile::link(tmp.path(), path));
    } else if (setup == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(native(path).constData(), 0600), 0);
    } else if (setup == QLatin1String("link to a FIFO")) {
        QCOMPARE(::mkfifo(native(elsewhere).constData(), 0600), 0);
        QVERIFY(QFile::link(elsewhere, path));
    } else if (setup == QLatin1String("parent is a file")) {
        QVERIFY(makeFile(tmp.path() + QStringLiteral("/plain")));
        // The marker path now runs through a plain file.
        path = QFile::decodeName(tulvane::markerPath(native(tmp.path() + QStringLiteral("/plain"))));
    } else if (setup == QLatin1String("parent not searchable")) {
        if (runningAsRoot())
            QSKIP("root is not stopped by folder permissions");
        QVERIFY(makeFile(path));
        // The folder's permissions are removed only after the marker exists inside it.
        QVERIFY(QFile::setPermissions(dir, QFile::Permissions()));
    }

    const bool result = tulvane::markerPresent(native(path));
    // Restored before QCOMPARE, because a failed compare returns at once and QTemporaryDir could
    // not remove a folder without permissions.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, present);
}

void TestAgreement::writeMarker_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("leftAtMarker");  // what stands at the marker's place afterwards
    // Writing succeeds for an existing or creatable folder, for a left-over marker and for a hard
    // link. It fails, and leaves what was there, for a file in the folder's place, a folder in the
    // marker's place, an empty or relative name, a FIFO, and any symbolic link.
    QTest::newRow("existing folder") << "existing folder" << true << "file";
    QTest::newRow("folder to create") << "folder to create" << true << "file";
    QTest::newRow("existing marker truncated") << "existing marker" << true << "file";
    QTest::newRow("folder name not UTF-8") << "folder name not UTF-8" << true << "file";
    QTest::newRow("folder path is a file") << "folder path is a file" << false << "nothing";
    QTest::newRow("marker path is a folder") << "marker path is a folder" << false << "folder";
    QTest::newRow("no folder name") << "no folder name" << false << "nothing";
    QTest::newRow("relative folder name") << "relative folder name" << false << "nothing";
    QTest::newRow("FIFO at the marker") << "FIFO" << false << "fifo";
    QTest::newRow("dangling link at the marker") << "dangling link" << false << "link";
    QTest::newRow("link to a file elsewhere") << "link to a file" << false << "link";
    QTest::newRow("hard link to a file elsewhere") << "hard link" << true << "file";
}

void TestAgreement::writeMarker()
{
    QFETCH(QString, setup);
    QFETCH(bool, written);
    QFETCH(QString, leftAtMarker);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QByteArray dir = native(tmp.path() + QStringLiteral("/win"));
    const QString elsewhere = tmp.path() + QStringLiteral("/elsewhere");
    // Recomputed on each call, because some setups change dir after this point.
    const auto marker = [&dir] { return tulvane::markerPath(dir); };
    if (setup == QLatin1String("existing folder")) {
        QVERIFY(QDir().mkpath(QFile::decodeName(dir)));
    } else if (setup == QLatin1String("folder to create")) {
        // None of these folders exist yet; writeMarker has to create them all.
        dir = native(tmp.path() + QStringLiteral("/a/b/tulvane"));
    } else if (setup == QLatin1String("existing marker")) {
        QVERIFY(QDir().mkpath(QFile::decodeName(dir)));
        QVERIFY(makeFile(QFile::decodeName(marker()), "left over from before"));
    } else if (setup == QLatin1String("folder name not UTF-8")) {
        // Appended as raw bytes rather than through native(), so the name is not valid UTF-8.
        dir = native(tmp.path()) + "/caf\xe9/tulvane";
    } else if (setup == QLatin1String("folder path is a file")) {
        QVERIFY(makeFile(QFile::decodeName(dir), "keep"));
    } else if (setup == QLatin1String("marker path is a folder")) {
        QVERIFY(QDir().mkpath(QFile::decodeName(marker())));
    } else if (setup == QLatin1String("no folder name")) {
        dir.clear();
    } else if (setup == QLatin1String("relative folder name")) {
        // Made unique per process; afterwards the test checks that nothing of this name appears in
        // the current folder.
        dir = "tulvane-relative-" + QByteArray::number(QCoreApplication::applicationPid());
    } else {
        // The remaining setups put something at the marker's place, so they need the folder first.
        QVERIFY(QDir().mkpath(QFile::decodeName(dir)));
        if (setup == QLatin1String("FIFO")) {
            QCOMPARE(::mkfifo(marker().constData(), 0600), 0);
        } else if (setup == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(elsewhere, QFile::decodeName(marker())));
        } else if (setup == QLatin1String("link to a file")) {
            QVERIFY(makeFile(elsewhere, "keep"));
            QVERIFY(QFile::link(elsewhere, QFile::decodeName(marker())));
        } else if (setup == QLatin1String("hard link")) {
            QVERIFY(makeFile(elsewhere, "keep"));
            // A hard link: the marker and elsewhere are one file holding the four bytes "keep".
            QCOMPARE(::link(native(elsewhere).constData(), marker().constData()), 0);
        }
    }

    // Opening a FIFO for writing blocks until it has a reader; the release callback opens one
    // without blocking, which lets a stuck write go on.
    int reader = -1;  // opened only if a write blocked on the FIFO
    const std::optional<bool> result = writeMarkerWithin(dir, std::chrono::seconds(10), [&] {
        reader = ::open(marker().constData(), O_RDONLY | O_NONBLOCK);
    });
    // Closed only after writeMarkerWithin has returned, so the writer is never left without its
    // reader.
    if (reader >= 0)
        ::close(reader);
    QVERIFY2(result.has_value(), "writing the marker blocked");
    QCOMPARE(*result, written);
    QCOMPARE(kindAt(marker()), leftAtMarker);
    if (leftAtMarker == QLatin1String("file")) {
        QVERIFY(tulvane::markerPresent(marker()));
        // Four bytes for the hard link, because the shared "keep" content is left alone; zero for
        // every other file, including a truncated left-over marker.
        QCOMPARE(QFileInfo(QFile::decodeName(marker())).size(), setup == QLatin1String("hard link") ? 4 : 0);
    }
    // Nothing was created or changed outside the folder.
    if (setup == QLatin1String("dangling link"))
        QCOMPARE(kindAt(native(elsewhere)), QStringLiteral("nothing"));
    if (setup == QLatin1String("link to a file") || setup == QLatin1String("hard link"))
        QCOMPARE(contentOf(elsewhere), QByteArray("keep"));
    if (setup == QLatin1String("folder path is a file"))
        QCOMPARE(contentOf(QFile::decodeName(dir)), QByteArray("keep"));
    if (setup == QLatin1String("relative folder name"))
        QCOMPARE(kindAt(dir), QStringLiteral("nothing"));
    if (setup == QLatin1String("folder name not UTF-8")) {
        // The folder bears exactly the bytes given, and no other name was made.
        namespace fs = std::filesystem;
        // Built from bytes, so the name is checked exactly as given and is never re-encoded.
        const fs::path made = native(tmp.path()).toStdString() + "/caf\xe9";
        QCOMPARE(kindAt(QByteArray::fromStdString(made.native())), QStringLiteral("folder"));
        // Exactly one entry in the temporary folder, so no second, differently spelled folder was
        // made.
        QCOMPARE(std::distance(fs::directory_iterator(tmp.path().toStdString()), fs::directory_iterator()), 1);
        fs::remove_all(made);  // a name Qt cannot spell, so QTemporaryDir would leave it
    }
}

// Checks in sequence: needed before the first write, not needed after it, and needed again when
// the marker has become a folder.
void TestAgreement::agreementFollowsMarker()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray dir = native(tmp.path() + QStringLiteral("/tulvane"));
    const QString marker = QFile::decodeName(tulvane::markerPath(dir));
    QVERIFY(tulvane::agreementNeeded(dir)); // first start: the folder is not there yet
    QVERIFY(tulvane::writeMarker(dir));
    QVERIFY(!tulvane::agreementNeeded(dir)); // later starts
    QVERIFY(QFile::remove(marker));
    QVERIFY(QDir().mkdir(marker));
    QVERIFY(tulvane::agreementNeeded(dir)); // a folder of that name is no marker
    // With no folder known, the terms are asked for every time.
    QVERIFY(tulvane::agreementNeeded(QByteArray()));
}

// ------------------------------------------------------------ system services

void TestAgreement::configDirectory_data()
{
    // A null value leaves the variable unset.
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray pupil("/home/pupil");
    const QByteArray unset;
    // XDG_CONFIG_HOME is used only when it is absolute, with a trailing slash dropped. Otherwise
    // an absolute HOME gives HOME/.config/tulvane. Otherwise the result is null.
    QTest::newRow("absolute") << pupil << QByteArray("/srv/conf") << QByteArray("/srv/conf/tulvane");
    QTest::newRow("trailing slash") << pupil << QByteArray("/srv/conf/") << QByteArray("/srv/conf/tulvane");
    QTest::newRow("not UTF-8, byte for byte")
        << pupil << QByteArray("/srv/caf\xe9\xff") << QByteArray("/srv/caf\xe9\xff/tulvane");
    QTest::newRow("relative is ignored") << pupil << QByteArray("conf") << QByteArray("/home/pupil/.config/tulvane");
    QTest::newRow("empty is ignored") << pupil << QByteArray("") << QByteArray("/home/pupil/.config/tulvane");
    QTest::newRow("unset") << pupil << unset << QByteArray("/home/pupil/.config/tulvane");
    QTest::newRow("home not UTF-8") << QByteArray("/home/\xe9l\xe8ve") << unset
                                    << QByteArray("/home/\xe9l\xe8ve/.config/tulvane");
    QTest::newRow("home with trailing slash") << QByteArray("/home/pupil/") << unset
                                              << QByteArray("/home/pupil/.config/tulvane");
    QTest::newRow("both unset: unknown") << unset << unset << QByteArray();
    QTest::newRow("home empty: unknown") << QByteArray("") << unset << QByteArray();
    QTest::newRow("home relative: unknown") << QByteArray("pupil") << QByteArray("conf") << QByteArray();
}

void TestAgreement::configDirectory()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, expected);

    // The guards come before any change, so both variables are restored even when the compare
    // fails.
    const EnvGuard homeGuard("HOME");
    const EnvGuard config("XDG_CONFIG_HOME");
    // A null value unsets the variable and an empty one sets it to "", which keeps the "unset"
    // rows apart from the "empty" rows.
    for (const auto &[name, value] : {std::pair{"HOME", home}, std::pair{"XDG_CONFIG_HOME", configHome}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QCOMPARE(tulvane::configDirectory(), expected);
}

void TestAgreement::keepOnTopKeepsGeometry_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("not yet shown") << false;
    QTest::newRow("on the screen") << true;
}

void TestAgreement::keepOnTopKeepsGeometry()
{
    QFETCH(bool, visible);
    QWidget w;
    w.setGeometry(120, 90, 210, 130);
    if (visible)
        w.show();
    // Recorded before keepOnTop, since changing a widget's window flags in Qt hides it. The test
    // checks that visibility, position and size all come back.
    const QPoint pos = w.pos();
    const QSize size = w.size();

    tulvane::keepOnTop(&w);
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w.isVisible(), visible);
    // Shown afterwards, so position and size are compared on the screen in both rows.
    if (!visible)
        w.show();
    QCOMPARE(w.pos(), pos);
    QCOMPARE(w.size(), size);
}

// -------------------------------------------------------------------- dialog

AgreementDialog *TestAgreement::makeDialog()
{
    // Counters and the event list are reset, so each test sees only its own dialog.
    m_beeps = 0;
    m_lookUps = 0;
    m_events.clear();
    // Both functions read the members when called, not when the dialog is made, so a later change
    // of m_windowsDir still takes effect.
    auto *dialog = new AgreementDialog(
        [this] {
            ++m_beeps;
            m_events << QStringLiteral("beep");
        },
        [this] {
            ++m_lookUps;
            return m_windowsDir;
        });
    connect(dialog, &AgreementDialog::declined, this,
            [this] { m_events << QStringLiteral("declined"); });
    connect(dialog, &AgreementDialog::dismissed, this,
            [this] { m_events << QStringLiteral("dismissed"); });
    // When the owner hears of the agreement, the marker is already written.
    connect(dialog, &AgreementDialog::agreed, this, [this] {
        // Checks the marker when the signal fires, so "agreed after writing" means it was written
        // before the owner heard.
        m_events << (QFileInfo::exists(QFile::decodeName(tulvane::markerPath(m_windowsDir)))
                         ? QStringLiteral("agreed after writing")
                         : QStringLiteral("agreed"));
    });
    return dialog;
}

void TestAgreement::dialogWindow()
{
    // QPointer lets the test tell when the dialog has deleted itself.
    QPointer<AgreementDialog> dialog = makeDialog();
    QCOMPARE(dialog->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("欢迎使用Tulvane软件"));
    QVERIFY(!dialog->isModal());

    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(dialog->windowType(), Qt::Tool); // kept out of the taskbar
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // 5970 x 5085 twips, fixed; at 2340,1935 twips from the screen's corner.
    QCOMPARE(dialog->minimumSize(), QSize(398, 339));
    QCOMPARE(dialog->maximumSize(), QSize(398, 339));
    // At 15 twips per pixel: 5970/15 = 398, 5085/15 = 339, 2340/15 = 156 and 1935/15 = 129.
    const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    QCOMPARE(dialog->pos(), corner + QPoint(156, 129));
    // Checked again after show(), so showing neither moves nor resizes the dialog.
    dialog->show();
    QCOMPARE(dialog->size(), QSize(398, 339));
    QCOMPARE(dialog->pos(), corner + QPoint(156, 129));

    // The white separator is painted over the background picture.
    const QImage image = dialog->grab().toImage();
    // Line1 spans y 303 to 304, so y = 304 is on the separator and y = 300 is above it.
    QCOMPARE(image.pixelColor(100, 304), QColor(Qt::white));
    QVERIFY(image.pixelColor(100, 300) != QColor(Qt::white));
    // The dialog has no parent, so the test deletes it itself.
    delete dialog.data();
}

void TestAgreement::dialogControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry"); // size 0 x 0: sized to its text
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");

    const QString kai = QStringLiteral("楷体_GB2312");
    const QString song = QStringLiteral("宋体");
    QTest::newRow("lblVersion") << "lblVersion" << "V2.1" << QRect(248, 8, 0, 0)
                                << QColor(0, 0, 255) << kai << 15.0;
    QTest::newRow("lblTitle") << "lblTitle" << QStringLiteral("请仔细阅读以下信息：")
                              << QRect(72, 56, 0, 0) << QColor(255, 0, 0) << kai << 15.75;
    QTest::newRow("lblDescription") << "lblDescription" << AgreementDialog::termsOfUse()
                                    << QRect(56, 88, 321, 96) << QColor(255, 0, 255) << song
                                    << 12.0;
    QTest::newRow("Label2") << "Label2"
                            << QStringLiteral("将屏幕的分别率设置为800×600可以取得较好的界面效果")
                            << QRect(24, 272, 0, 0) << QColor(255, 0, 0) << song << 10.5;
    QTest::newRow("Label1") << "Label1"
                            << QStringLiteral("本软件是个小巧的绿色软件，可以直接使用，无需安装")
                            << QRect(8, 312, 0, 0) << QColor(128, 128, 255) << kai << 12.0;
}

void TestAgreement::dialogControls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(QColor, colour);
    QFETCH(QString, family);
    QFETCH(double, points);

    QPointer<AgreementDialog> dialog = makeDialog();
    dialog->show();
    auto *label = dialog->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), geometry.topLeft());
    // Rows of size zero expect the label sized to its hint; fixed rows expect word wrap with the
    // whole text fitting.
    if (geometry.size().isEmpty()) {
        QCOMPARE(label->size(), label->sizeHint());
    } else {
        QCOMPARE(label->size(), geometry.size());
        QVERIFY(label->wordWrap());
        QVERIFY(label->heightForWidth(label->width()) <= label->height()); // all of it shows
    }
    QVERIFY(dialog->rect().contains(label->geometry())); // nothing cut off at the edges
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->font().family(), family);
    QCOMPARE(label->font().pointSizeF(), points);
    // QFontInfo reports the font actually resolved, so this row passes only when that family is
    // installed.
    QCOMPARE(QFontInfo(label->font()).family(), family);
    delete dialog.data();
}

void TestAgreement::dialogChoices()
{
    QPointer<AgreementDialog> dialog = makeDialog();
    dialog->show();

    // The terms are two lines, numbered 1 and 2.
    const QStringList terms = AgreementDialog::termsOfUse().split(QLatin1Char('\n'));
    QCOMPARE(terms.size(), 2);
    QVERIFY(terms.at(0).startsWith(QLatin1Char('1')));
    QVERIFY(terms.at(1).startsWith(QLatin1Char('2')));

    auto *frame = dialog->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    auto *disagree = dialog->findChild<QRadioButton *>(QStringLiteral("Option1"));
    auto *agree = dialog->findChild<QRadioButton *>(QStringLiteral("Option2"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    auto *line = dialog->findChild<QWidget *>(QStringLiteral("Line1"));
    QVERIFY(frame && disagree && agree && ok && line);

    // The radio buttons at y 16 and 40 lie inside this frame, which is 65 pixels high.
    QCOMPARE(frame->geometry(), QRect(88, 192, 129, 65));
    QVERIFY(frame->title().isEmpty());
    QCOMPARE(disagree->parentWidget(), frame);
    QCOMPARE(agree->parentWidget(), frame);
    QCOMPARE(disagree->pos(), QPoint(24, 16));
    QCOMPARE(agree->pos(), QPoint(24, 40));
    QCOMPARE(disagree->text(), QStringLiteral("我不同意"));
    QCOMPARE(agree->text(), QStringLiteral("我同意"));
    QVERIFY(frame->rect().contains(disagree->geometry()));
    QVERIFY(frame->rect().contains(agree->geometry()));

    QCOMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(ok->geometry(), QRect(264, 216, 100, 23));
    QVERIFY(ok->isDefault());
    QCOMPARE(line->geometry(), QRect(8, 303, 370, 2));

    // Exactly one choice, and "我不同意" at the start.
    QVERIFY(disagree->isChecked());
    QVERIFY(!agree->isChecked());
    // Checking one choice unchecks the other, in both directions.
    QTest::mouseClick(agree, Qt::LeftButton);
    QVERIFY(agree->isChecked());
    QVERIFY(!disagree->isChecked());
    QTest::mouseClick(disagree, Qt::LeftButton);
    QVERIFY(disagree->isChecked());
    QVERIFY(!agree->isChecked());
    delete dialog.data();
}

void TestAgreement::confirm_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<How>("how");
    QTest::addColumn<QStringList>("events");

    // In every way of confirming, the beep comes before the signal.
    const QStringList declined{QStringLiteral("beep"), QStringLiteral("declined")};
    const QStringList agreed{QStringLiteral("beep"), QStringLiteral("agreed after writing")};
    QTest::newRow("disagree, click") << false << How::Click << declined;
    QTest::newRow("disagree, Return") << false << How::Return << declined;
    QTest::newRow("disagree, Esc") << false << How::Escape << declined;
    QTest::newRow("agree, click") << true << How::Click << agreed;
    QTest::newRow("agree, Return") << true << How::Return << agreed;
    QTest::newRow("agree, keypad Enter") << true << How::KeypadEnter << agreed;
    QTest::newRow("agree, Esc") << true << How::Escape << agreed;
}

void TestAgreement::confirm()
{
    QFETCH(bool, agree);
    QFETCH(How, how);
    QFETCH(QStringList, events);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    m_windowsDir = native(tmp.path() + QStringLiteral("/tulvane"));
    const QString marker = QFile::decodeName(tulvane::markerPath(m_windowsDir));

    QPointer<AgreementDialog> dialog = makeDialog();
    dialog->show();
    // click() sets the choice directly, so only the confirming step varies between rows.
    if (agree)
        dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    pressOk(dialog, how);

    QCOMPARE(m_events, events);
    QCOMPARE(m_beeps, 1);
    if (agree) {
        QCOMPARE(m_lookUps, 1); // looked up again when writing
        const QFileInfo info(marker);
        QVERIFY(info.isFile());
        QCOMPARE(info.size(), 0);
        QVERIFY(!dialog->isVisible());
        // Runs the pending deleteLater, so the QPointer becomes null once the agreeing dialog has
        // deleted itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    } else {
        // Declining neither looks up the folder nor creates it or the marker.
        QCOMPARE(m_lookUps, 0);
        QVERIFY(!QFileInfo::exists(marker));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(m_windowsDir)));
        QVERIFY(dialog->isVisible()); // the owner ends the program from here
        // A declining dialog stays open, so the test deletes it.
        delete dialog.data();
    }
}

// The folder cannot be created below a plain file, yet agreeing still closes the dialog and
// reports the agreement.
void TestAgreement::agreeingSurvivesWriteFailure()
{
    QVERIFY(m_tmp.isValid());
    const QString blocker = m_tmp.path() + QStringLiteral("/blocker");
    QVERIFY(makeFile(blocker));
    m_windowsDir = native(blocker + QStringLiteral("/tulvane")); // cannot become a folder

    QPointer<AgreementDialog> dialog = makeDialog();
    dialog->show();
    dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    pressOk(dialog, How::Click);

    // Just "agreed": the marker is absent when the signal fires.
    QCOMPARE(m_events, (QStringList{QStringLiteral("beep"), QStringLiteral("agreed")}));
    QVERIFY(!dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// Closing with the close box only dismisses: no beep, no look-up and no folder, even with "我同意"
// chosen, and the dialog deletes itself.
void TestAgreement::closeBoxDismisses()
{
    QVERIFY(m_tmp.isValid());
    m_windowsDir = native(m_tmp.path() + QStringLiteral("/closed"));

    QPointer<AgreementDialog> dialog = makeDialog();
    dialog->show();
    dialog->findChild<QRadioButton *>(QStringLiteral("Option2"))->click(); // even when agreeing
    QVERIFY(dialog->close());

    QCOMPARE(m_events, QStringList{QStringLiteral("dismissed")});
    QCOMPARE(m_beeps, 0);
    QCOMPARE(m_lookUps, 0);
    QVERIFY(!QFileInfo::exists(QFile::decodeName(m_windowsDir)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// QTEST_MAIN builds a QApplication when the widgets module is linked, which the dialog tests need.
QTEST_MAIN(TestAgreement)
#include "test_agreement.moc"
