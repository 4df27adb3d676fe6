// The pupils' progress in the main window, over a real SQLite file in a
// temporary data folder: the file opened only after the window's first
// picture, with the same pupil in the title before and after; the pupil's
// name in the title, stars painted in the
// corner of a tile's picture as results come in and as the pupil changes
// (judged on the tile's pixels), the menu's pupils, review and reports, and a
// progress file that cannot be made told once while the window goes on.

#include "BoardPlan.h"
#include "CanvasOverlay.h"
#include "ExportMenus.h"
#include "Form1Harness.h"
#include "PracticeTools.h"
#include "Presentation.h"
#include "StrokeLibrary.h"
#include "ProgressLink.h"
#include "ProgressStore.h"
#include "PupilProgress.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The progress file goes to a data folder of the test's own.
class DataHome {
public:
    DataHome()
        : m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

class FixedDialogs final : public ExportDialogs {
public:
    explicit FixedDialogs(QString path)
        : m_path(std::move(path))
    {
    }
    QString saveFileName(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        suggestions.append(suggested);
        return m_path;
    }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    QStringList suggestions;

private:
    QString m_path;
};

// Long ago, so that whatever these schedule is due now.
const QDateTime Day1 = QDateTime(QDate(2025, 9, 1), QTime(9, 0), Qt::UTC);

CharacterResult dictation(const QString &glyph, const QDateTime &at, bool right)
{
    CharacterResult r;
    r.glyph = glyph;
    r.mode = LearningMode::Dictation;
    r.startedAt = at;
    r.duration = std::chrono::milliseconds(3000);
    r.mistakesPerStroke = {right ? 0 : 2, 0, 0};
    r.hinted = !right;
    return r;
}

// Pixels of the tile as painted on the screen, counted in its top right
// corner (two fifths of the side) by colour.
struct Corner {
    int gold = 0;    // a known character's star
    int orange = 0;  // the outline of a star being learnt
};

Corner cornerOf(QWidget *tile)
{
    const QImage image = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Corner corner;
    const int side = image.width() * 2 / 5;
    for (int y = 0; y < side; ++y) {
        for (int x = image.width() - side; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            corner.gold += qRed(c) > 230 && qGreen(c) > 170 && qGreen(c) < 215 && qBlue(c) < 60;
            corner.orange += qRed(c) > 190 && qGreen(c) > 70 && qGreen(c) < 130 && qBlue(c) < 60;
        }
    }
    return corner;
}

// Whether this process has SQLite loaded, Qt's driver or the library itself.
bool sqliteLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    const QByteArray mapped = maps.readAll();
    return mapped.contains("libsqlite3") || mapped.contains("libqsqlite");
}

int inkOf(QWidget *tile)
{
    const QImage image = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qBlue(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 60;
    return ink;
}

} // namespace

class TestProgressWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First: it checks that nothing has loaded SQLite into the process yet.
    void theFileOpensAfterTheFirstPicture_data();
    void theFileOpensAfterTheFirstPicture();
    void starsFollowResultsAndThePupil();
    void aPracticeInTheWindowIsKeptAndMarked();
    void reviewAndReportsFromTheMenu();
    void aFileThatCannotBeMadeIsToldOnce();
};

void TestProgressWindow::theFileOpensAfterTheFirstPicture_data()
{
    QTest::addColumn<QString>("asked");  // the pupil the command line names
    QTest::addColumn<QString>("pupil");  // the pupil the window shows
    QTest::newRow("none") << QString() << u"小朋友"_s;
    QTest::newRow("trimmed") << u" 小红 "_s << u"小红"_s;
    QTest::newRow("longest") << QString(16, u'红') << QString(16, u'红');
    QTest::newRow("too long") << QString(17, u'红') << u"小朋友"_s;
    QTest::newRow("two lines") << u"小\n红"_s << u"小朋友"_s;
}

void TestProgressWindow::theFileOpensAfterTheFirstPicture()
{
    QFETCH(QString, asked);
    QFETCH(QString, pupil);
    DataHome home;
    const QString file = home.path() + u"/tulvane/progress.sqlite"_s;
    const bool firstRow = !sqliteLoaded();
    Form1Harness h(std::chrono::milliseconds(2), std::chrono::milliseconds(5), std::chrono::nanoseconds(0),
                   [&asked](Form1Options &options) { options.progress.pupil = asked; });
    const QString title = u"Tulvane（2.1） — "_s + pupil;
    QCOMPARE(h.form->windowTitle(), title);
    QCOMPARE(h.child<QAction>("PupilMenu")->text(), u"学生："_s + pupil);
    QVERIFY(!h.form->progress().isOpen());
    QVERIFY(!QFile::exists(file));
    if (firstRow)
        QVERIFY(!sqliteLoaded());

    // The window's first picture, then the file.
    QSignalSpy opened(&h.form->progress(), &ProgressLink::opened);
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    QTRY_COMPARE(opened.count(), 1);
    QVERIFY(h.form->progress().isOpen());
    QCOMPARE(h.form->windowTitle(), title);
    QCOMPARE(h.child<QAction>("PupilMenu")->text(), u"学生："_s + pupil);
    QVERIFY(h.boxes.shown.isEmpty());
    // The file holds the pupil the title names.
    ProgressStore store(file);
    QVERIFY(store.isSaving());
    QVERIFY(store.hasPupil(pupil));
}

void TestProgressWindow::starsFollowResultsAndThePupil()
{
    DataHome home;
    Form1Harness h;
    QCOMPARE(h.form->windowTitle(), u"Tulvane（2.1） — 小朋友"_s);
    h.click("Option2");  // manual mode: lesson 1 on the board
    QWidget *tile = h.form->controls().tiles.at(0);
    const QString glyph = BoardPlan::tileChars(1).value(0);
    QVERIFY(!glyph.isEmpty());
    QVERIFY(tile->isVisible());
    const int bareInk = inkOf(tile);
    QVERIFY(bareInk > 30);
    QCOMPARE(cornerOf(tile).gold, 0);
    QCOMPARE(cornerOf(tile).orange, 0);

    ResultSink &sink = h.form->progress().progress();
    sink.record(dictation(glyph, Day1, false));
    const Corner learning = cornerOf(tile);
    QVERIFY2(learning.orange >= 10, qPrintable(u"orange %1"_s.arg(learning.orange)));
    QCOMPARE(learning.gold, 0);
    sink.record(dictation(glyph, Day1.addSecs(60), true));
    sink.record(dictation(glyph, Day1.addDays(1), true));
    const Corner known = cornerOf(tile);
    QVERIFY2(known.gold >= 20, qPrintable(u"gold %1"_s.arg(known.gold)));
    // The character stays readable: nearly all of its ink is still there.
    QVERIFY(inkOf(tile) >= bareInk * 9 / 10);
    // Tile 2's character was never tried.
    QCOMPARE(cornerOf(h.form->controls().tiles.at(1)).gold, 0);

    // Another pupil added from the menu: no star, the name in the title.
    h.form->progress().setNameAsker([](QWidget *) { return u" 小明 "_s; });
    h.child<QAction>("PupilMenu")->menu()->findChild<QAction *>(u"AddPupil"_s)->trigger();
    QCOMPARE(h.form->windowTitle(), u"Tulvane（2.1） — 小明"_s);
    QCOMPARE(cornerOf(tile).gold, 0);
    QCOMPARE(h.child<QAction>("PupilMenu")->text(), u"学生：小明"_s);
    // A name too long is refused with a message.
    h.form->progress().setNameAsker([](QWidget *) { return QString(20, u'长'); });
    h.child<QAction>("PupilMenu")->menu()->findChild<QAction *>(u"AddPupil"_s)->trigger();
    QCOMPARE(h.boxes.shown.size(), 1);
    QCOMPARE(h.form->windowTitle(), u"Tulvane（2.1） — 小明"_s);

    // Back to the first pupil through the menu: the star is back.
    QAction *first = h.child<QAction>("PupilMenu")->menu()->findChild<QAction *>(u"Pupil:小朋友"_s);
    QVERIFY(first);
    first->trigger();
    QVERIFY(cornerOf(tile).gold >= 20);
    QCOMPARE(h.form->windowTitle(), u"Tulvane（2.1） — 小朋友"_s);

    // Kept in the file, read by a store of the test's own.
    ProgressStore file(home.path() + u"/tulvane/progress.sqlite"_s);
    QVERIFY(file.isSaving());
    QCOMPARE(file.results(u"小朋友"_s).size(), 3);
    QVERIFY(file.hasPupil(u"小明"_s));
}

void TestProgressWindow::aPracticeInTheWindowIsKeptAndMarked()
{
    DataHome home;
    Form1Harness h;
    auto *tools = h.form->findChild<PracticeTools *>();
    auto *overlay = h.form->findChild<CanvasOverlay *>(u"CanvasOverlay"_s);
    h.form->activateWindow();
    const QString glyph = BoardPlan::tileChars(1).value(0);
    h.click("Option2");
    QLineEdit *box = h.child<QLineEdit>("Text1");
    Form1Harness::type(box, glyph);
    h.click("Command11");
    QVERIFY(QTest::qWaitFor([&] {
        return tools->writtenCharacter() && tools->writtenCharacter()->Glyph == glyph
            && tools->mode() == PracticeTools::Mode::Idle;
    }));
    QWidget *tile = h.form->controls().tiles.at(0);
    QCOMPARE(cornerOf(tile).orange, 0);

    // Each stroke traced along its median, as the practice tests do.
    h.child<QAction>("PracticeAction")->trigger();
    const GlyphPlacement placement = glyphPlacement(*tools->writtenCharacter());
    const QTransform toOverlay = dataToTwips(placement.origin, placement.points);
    const auto strokes = StrokeLibrary::builtIn().find(glyph.toUcs4().value(0));
    QVERIFY(strokes);
    for (const Stroke &stroke : strokes->strokes) {
        const auto at = [&toOverlay](QPointF p) { return (toOverlay.map(p) / TwipsPerPixel).toPoint(); };
        QTest::mousePress(overlay, Qt::LeftButton, {}, at(stroke.median.front()));
        for (const QPointF &p : stroke.median)
            QTest::mouseMove(overlay, at(p));
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, at(stroke.median.back()));
    }
    QTRY_COMPARE(tools->mode(), PracticeTools::Mode::Idle);
    QVERIFY(cornerOf(tile).orange >= 10);

    ProgressStore file(home.path() + u"/tulvane/progress.sqlite"_s);
    const QList<CharacterResult> kept = file.results(ProgressStore::defaultPupil());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.front().glyph, glyph);
    QCOMPARE(kept.front().mode, LearningMode::Practice);
    QCOMPARE(kept.front().mistakes(), 0);
}

void TestProgressWindow::reviewAndReportsFromTheMenu()
{
    DataHome home;
    Form1Harness h;
    QAction *review = h.child<QAction>("ReviewAction");
    // The window runs a review as dictation; nothing is due yet.
    QVERIFY(review->isVisible());
    QCOMPARE(review->text(), u"复习（0个字）"_s);
    QVERIFY(!review->isEnabled());
    QStringList reviewed;
    h.form->progress().setReviewRunner([&reviewed](const QStringList &glyphs) { reviewed = glyphs; });

    h.form->progress().progress().record(dictation(u"山"_s, Day1, false));
    QCOMPARE(review->text(), u"复习（1个字）"_s);
    review->trigger();
    QCOMPARE(reviewed, QStringList{u"山"_s});

    for (const bool pdf : {false, true}) {
        const QString path = home.path() + (pdf ? u"/report.pdf"_s : u"/report.csv"_s);
        auto dialogs = std::make_unique<FixedDialogs>(path);
        FixedDialogs *asked = dialogs.get();
        h.form->progress().setDialogs(std::move(dialogs));
        h.child<QAction>(pdf ? "SaveReportPdf" : "SaveReportCsv")->trigger();
        QCOMPARE(asked->suggestions, QStringList{pdf ? u"学习报告-小朋友.pdf"_s : u"学习报告-小朋友.csv"_s});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (pdf) {
            QVERIFY(bytes.startsWith("%PDF"));
        } else {
            const QString text = QString::fromUtf8(bytes);
            QVERIFY(text.contains(u",山,在学,1,"_s));
        }
    }
    QVERIFY(h.boxes.shown.isEmpty());
}

void TestProgressWindow::aFileThatCannotBeMadeIsToldOnce()
{
    // The program's data folder is taken by a file: nothing can be saved.
    DataHome home;
    QFile blocker(home.path() + u"/tulvane"_s);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Form1Harness h;
    QTRY_COMPARE(h.boxes.shown.size(), 1);
    QCOMPARE(h.boxes.shown.front().kind, u"critical"_s);
    const QString told = h.boxes.shown.front().text;
    QVERIFY(told.startsWith(u"学习记录无法保存"_s));
    QVERIFY2(!told.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(told));  // no English reason

    // The window goes on, and this run's results still show.
    h.click("Option2");
    const QString glyph = BoardPlan::tileChars(1).value(0);
    h.form->progress().progress().record(dictation(glyph, Day1, false));
    QVERIFY(cornerOf(h.form->controls().tiles.at(0)).orange >= 10);
    QCoreApplication::processEvents();  // a second box would be told through the event loop
    QCOMPARE(h.boxes.shown.size(), 1);
}

QTEST_MAIN(TestProgressWindow)
#include "test_progress_window.moc"
