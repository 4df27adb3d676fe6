// The practice tools in the main window (offscreen): the stroke-by-stroke
// view recolours each stroke's own pixels, the keys reach the tools but not
// while a text box has them, the caption names the strokes as the pen writes
// them, and a practice judges drawn strokes, shows a hint after three misses
// and ends with its message, whether drawn with the mouse or a finger; the
// option to judge in the child's own frame is kept, and a hook left out is
// said.

#include "CanvasOverlay.h"
#include "CharacterHub.h"
#include "Form1Harness.h"
#include "Palette.h"
#include "PracticeTools.h"
#include "Presentation.h"
#include "StepView.h"
#include "StrokeLibrary.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPointingDevice>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ResultList final : ResultSink {
    QList<CharacterResult> results;
    void record(const CharacterResult &result) override { results.append(result); }
};

struct Window {
    Form1Harness h;
    PracticeTools *tools = nullptr;
    CanvasOverlay *overlay = nullptr;

    Window()
    {
        tools = h.form->findChild<PracticeTools *>();
        overlay = h.form->findChild<CanvasOverlay *>(u"CanvasOverlay"_s);
        h.form->activateWindow();
    }

    QAction *action(const char *name) const { return h.child<QAction>(name); }

    // Manual mode, the character typed into the query box and written.
    bool write(const QString &character)
    {
        h.click("Option2");
        QLineEdit *box = h.child<QLineEdit>("Text1");
        box->clear();
        Form1Harness::type(box, character);
        h.click("Command11");
        return QTest::qWaitFor([this, character] {
            return tools->writtenCharacter() && tools->writtenCharacter()->Glyph == character
                && tools->mode() == PracticeTools::Mode::Idle;
        });
    }

    const QImage &canvas() const { return h.form->controls().writingCanvas->panel().image(); }

    // A point of the stroke data in the overlay's logical pixels.
    QPointF toOverlay(QPointF data) const
    {
        const GlyphPlacement placement = glyphPlacement(*tools->writtenCharacter());
        return dataToTwips(placement.origin, placement.points).map(data) / TwipsPerPixel;
    }

    // Drags the mouse along a path of the stroke data.
    void drag(const std::vector<QPointF> &path) const
    {
        QTest::mousePress(overlay, Qt::LeftButton, {}, toOverlay(path.front()).toPoint());
        for (std::size_t i = 1; i < path.size(); ++i)
            QTest::mouseMove(overlay, toOverlay(path[i]).toPoint());
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, toOverlay(path.back()).toPoint());
    }
};

std::vector<Stroke> strokesOf(const QString &character)
{
    return StrokeLibrary::builtIn().find(character.toUcs4().value(0))->strokes;
}

// Which device pixels of the canvas each stroke's outline covers, grown by
// one pixel all round for the pixels along the edges that no outline holds.
QImage outlineMask(const Stroke &stroke, const CharacterScript &script, const QImage &canvas)
{
    QImage mask(canvas.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    const GlyphPlacement placement = glyphPlacement(script);
    const double scale = canvas.devicePixelRatio() / TwipsPerPixel;
    painter.setTransform(dataToTwips(placement.origin, placement.points) * QTransform::fromScale(scale, scale));
    painter.setPen(QPen(Qt::white, 2.5 * TwipsPerPixel * 1024 / (placement.points * 20)));
    painter.setBrush(Qt::white);
    painter.drawPath(stroke.outline);
    return mask;
}

} // namespace

class TestPracticeWindow : public QObject {
    Q_OBJECT

private slots:
    void stepViewColoursEachStrokeInItsOutline();
    void stepViewKeysAndLeaving();
    void keysStayWithTextBoxesAndButtons();
    void captionNamesEachStrokeAsThePenWritesIt();
    void practiceJudgesHintsAndEnds();
    void touchDrawsLikeTheMouse();
    void toolsOnlyInManualModeAfterACharacter();
    void ownFrameIsAnOptionKeptByTheWindow();
    void aHookLeftOutIsSaid();
};

void TestPracticeWindow::stepViewColoursEachStrokeInItsOutline()
{
    Window w;
    QVERIFY(w.write(u"山"_s));
    w.action("StepForwardAction")->trigger();
    w.action("StepForwardAction")->trigger();
    QCOMPARE(w.tools->step(), 1);
    QCOMPARE(w.overlay->caption(), u"第2笔 竖折"_s);

    const std::vector<Stroke> strokes = strokesOf(u"山"_s);
    const QImage &canvas = w.canvas();
    const QImage done = outlineMask(strokes[0], *w.tools->writtenCharacter(), canvas);
    const QImage current = outlineMask(strokes[1], *w.tools->writtenCharacter(), canvas);
    const QImage coming = outlineMask(strokes[2], *w.tools->writtenCharacter(), canvas);
    int blue = 0, red = 0, grey = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const int rgb = static_cast<int>(canvas.pixel(x, y) & 0xFFFFFF);
            const auto inside = [x, y](const QImage &mask) { return qGray(mask.pixel(x, y)) > 0; };
            if (rgb == SweptInk) {
                ++blue;
                QVERIFY2(inside(done), qPrintable(u"blue at %1,%2"_s.arg(x).arg(y)));
            } else if (rgb == CurrentStrokeInk) {
                ++red;
                QVERIFY2(inside(current), qPrintable(u"red at %1,%2"_s.arg(x).arg(y)));
            } else if (rgb == ComingStrokeInk) {
                ++grey;
                QVERIFY2(inside(coming), qPrintable(u"grey at %1,%2"_s.arg(x).arg(y)));
            }
        }
    }
    // Each stroke is several hundred pixels at 200 points.
    QVERIFY2(blue > 300 && red > 300 && grey > 300, qPrintable(u"%1 %2 %3"_s.arg(blue).arg(red).arg(grey)));
}

void TestPracticeWindow::stepViewKeysAndLeaving()
{
    Window w;
    QVERIFY(w.write(u"山"_s));
    QVERIFY(QTest::qWaitForWindowActive(w.h.form.get()));
    const QImage written = w.canvas().copy();

    QTest::keyClick(w.h.form.get(), Qt::Key_Left);  // from the last stroke backwards
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Steps);
    QCOMPARE(w.tools->step(), 2);
    QCOMPARE(w.overlay->caption(), u"第3笔 竖"_s);
    QTest::keyClick(w.h.form.get(), Qt::Key_Right);  // no step past the last
    QCOMPARE(w.tools->step(), 2);
    QTest::keyClick(w.h.form.get(), Qt::Key_Left);
    QTest::keyClick(w.h.form.get(), Qt::Key_Left);
    QTest::keyClick(w.h.form.get(), Qt::Key_Left);  // nor before the first
    QCOMPARE(w.tools->step(), 0);
    QCOMPARE(w.overlay->caption(), u"第1笔 竖"_s);
    QVERIFY(w.canvas() != written);

    // Esc puts the written character back exactly as it was.
    QTest::keyClick(w.h.form.get(), Qt::Key_Escape);
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);
    QVERIFY(w.overlay->caption().isEmpty());
    QCOMPARE(w.canvas(), written);

    // A new character leaves the view.
    w.action("StepForwardAction")->trigger();
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Steps);
    QVERIFY(w.write(u"田"_s));
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);

    // So does the automatic mode, which also disables the tools.
    w.action("StepForwardAction")->trigger();
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Steps);
    w.h.click("Option1");
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);
    for (const char *name : {"ReplayAction", "StepForwardAction", "StepBackAction", "PracticeAction"})
        QVERIFY2(!w.action(name)->isEnabled(), name);
}

void TestPracticeWindow::keysStayWithTextBoxesAndButtons()
{
    Window w;
    QVERIFY(w.write(u"山"_s));
    QVERIFY(QTest::qWaitForWindowActive(w.h.form.get()));
    QSignalSpy started(&w.h.form->hub(), &CharacterHub::characterStarted);

    // Typing in the query box: Space, P and the arrows are the box's.
    auto *box = w.h.child<QLineEdit>("Text1");
    box->clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_P);
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(box->text(), u"p "_s);
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);

    // A speed option keeps Space and the arrows: the arrow moves the choice.
    auto *fast = w.h.child<QRadioButton>("Option5");
    fast->setFocus();
    QTest::keyClick(fast, Qt::Key_Space);
    QVERIFY(fast->isChecked());
    QTest::keyClick(fast, Qt::Key_Down);
    QVERIFY(w.h.child<QRadioButton>("Option6")->isChecked());
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);
    QCOMPARE(started.count(), 0);

    // Elsewhere the keys reach the tools: P starts a practice, Esc ends it,
    // Space writes the character again.
    w.h.form->controls().writingCanvas->setFocus();
    QTest::keyClick(w.h.form.get(), Qt::Key_P);
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Practice);
    QTest::keyClick(w.h.form.get(), Qt::Key_Escape);
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);
    QTest::keyClick(w.h.form.get(), Qt::Key_Space);
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<CharacterScript>().Glyph, u"山"_s);
}

void TestPracticeWindow::captionNamesEachStrokeAsThePenWritesIt()
{
    Window w;
    w.h.click("Option2");
    CharacterScript script;
    script.Glyph = u"山"_s;
    script.Pinyin = u"shan"_s;
    script.StrokeCount = 3;
    script.Strokes = std::make_shared<const CharacterStrokes>(*StrokeLibrary::builtIn().find(U'山'));
    QStringList captions;
    connect(&w.h.form->hub(), &CharacterHub::strokeStarted, this,
            [&captions, &w] { captions.append(w.overlay->caption()); });
    w.h.form->showCharacter(script);
    QCOMPARE(captions, (QStringList{u"第1笔 竖"_s, u"第2笔 竖折"_s, u"第3笔 竖"_s}));
    QVERIFY(w.overlay->caption().isEmpty());  // gone once the character is written
}

void TestPracticeWindow::practiceJudgesHintsAndEnds()
{
    Window w;
    QVERIFY(w.write(u"山"_s));
    const QImage written = w.canvas().copy();
    const std::vector<Stroke> strokes = strokesOf(u"山"_s);
    const auto count = [&w](int rgb) {
        int n = 0;
        for (int y = 0; y < w.canvas().height(); ++y)
            for (int x = 0; x < w.canvas().width(); ++x)
                n += static_cast<int>(w.canvas().pixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    };

    // A clock that moves on a second each time it is read.
    ResultList sink;
    QDateTime clock(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC);
    w.tools->setResultSink(&sink, [&clock] { return clock = clock.addSecs(1); });

    w.action("PracticeAction")->trigger();
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Practice);
    QCOMPARE(w.overlay->caption(), u"书写练习  第1笔 竖"_s);
    QCOMPARE(count(SweptInk), 0);  // all of it a faint copy
    QVERIFY(count(FaintCopyInk) > 1000);

    w.drag(strokes[0].median);
    QCOMPARE(w.tools->session()->current(), 1);
    QVERIFY(count(SweptInk) > 300);
    QCOMPARE(w.overlay->caption(), u"书写练习  第2笔 竖折"_s);

    // Stroke 3 where stroke 2 is due: red for a moment, then gone.
    w.drag(strokes[2].median);
    QCOMPARE(w.tools->session()->current(), 1);
    QVERIFY(w.overlay->showsWrongStroke());
    QTRY_VERIFY(!w.overlay->showsWrongStroke());

    // Two more misses: the pen writes stroke 2 as a hint, and stroke 3 is due.
    const std::vector<QPointF> reversed(strokes[1].median.rbegin(), strokes[1].median.rend());
    w.drag(reversed);
    w.drag(reversed);
    QCOMPARE(w.tools->session()->mistakes(), 3);
    QTRY_COMPARE(w.tools->mode(), PracticeTools::Mode::Practice);
    QCOMPARE(w.tools->session()->current(), 2);

    w.drag(strokes[2].median);
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Finished);
    QCOMPARE(w.overlay->message(), practiceEndMessage(3));
    QCOMPARE(count(FaintCopyInk), 0);  // every stroke written
    // One result, from the first stroke drawn (the clock's first reading) to
    // the end: five strokes drawn, then the end read once more.
    QCOMPARE(sink.results.size(), 1);
    const CharacterResult &result = sink.results.front();
    QCOMPARE(result.glyph, u"山"_s);
    QCOMPARE(result.mode, LearningMode::Practice);
    QCOMPARE(result.mistakesPerStroke, (QList<int>{0, 3, 0}));
    QVERIFY(result.hinted);
    QCOMPARE(result.startedAt, QDateTime(QDate(2026, 9, 1), QTime(9, 0, 1), Qt::UTC));
    QCOMPARE(result.duration, std::chrono::milliseconds(5000));

    // Then the written character is back, as it was.
    QTRY_COMPARE(w.tools->mode(), PracticeTools::Mode::Idle);
    QVERIFY(w.overlay->message().isEmpty());
    QCOMPARE(w.canvas(), written);
}

void TestPracticeWindow::touchDrawsLikeTheMouse()
{
    // No touch handling of our own: Qt turns the finger into a mouse.
    Window w;
    QVERIFY(w.write(u"山"_s));
    w.action("PracticeAction")->trigger();
    const std::vector<QPointF> median = strokesOf(u"山"_s)[0].median;
    // Qt 6.4 leaves the test's device to it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *finger = device.get();
    QTest::touchEvent(w.overlay, finger).press(0, w.toOverlay(median.front()).toPoint());
    for (std::size_t i = 1; i < median.size(); ++i)
        QTest::touchEvent(w.overlay, finger).move(0, w.toOverlay(median[i]).toPoint());
    QTest::touchEvent(w.overlay, finger).release(0, w.toOverlay(median.back()).toPoint());
    QCOMPARE(w.tools->session()->current(), 1);
    QCOMPARE(w.tools->session()->mistakes(), 0);
}

void TestPracticeWindow::toolsOnlyInManualModeAfterACharacter()
{
    Window w;
    const QList<const char *> names{"ReplayAction", "StepForwardAction", "StepBackAction", "PracticeAction"};
    for (const char *name : names)
        QVERIFY2(!w.action(name)->isEnabled(), name);  // nothing written yet
    w.tools->startPractice();
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Idle);

    QVERIFY(w.write(u"山"_s));
    for (const char *name : names)
        QVERIFY2(w.action(name)->isEnabled(), name);
    QVERIFY(!w.action("LeaveAction")->isEnabled());

    // The canvas's menu lists them with their keys.
    const QList<QAction *> menu = w.h.form->controls().writingCanvas->actions();
    QStringList shown;
    for (const QAction *action : menu) {
        if (!action->isSeparator())
            shown.append(action->text() + u' ' + action->shortcut().toString());
    }
    QVERIFY2(shown.contains(u"重播 Space"_s), qPrintable(shown.join(u", ")));
    QVERIFY2(shown.contains(u"书写练习 P"_s), qPrintable(shown.join(u", ")));
    QVERIFY2(shown.contains(u"逐笔：下一笔 Right"_s), qPrintable(shown.join(u", ")));
    QVERIFY2(shown.contains(u"逐笔：上一笔 Left"_s), qPrintable(shown.join(u", ")));
    QCOMPARE(w.h.form->controls().writingCanvas->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void TestPracticeWindow::ownFrameIsAnOptionKeptByTheWindow()
{
    {
        Window w;
        QAction *option = w.action("OwnFrameAction");
        QVERIFY(option->isCheckable());
        QCOMPARE(option->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_P));
        QVERIFY(w.h.form->controls().writingCanvas->actions().contains(option));
        option->setChecked(false);
        QVERIFY(w.write(u"山"_s));
        w.action("PracticeAction")->trigger();
        QCOMPARE(w.tools->session()->frame(), PracticeSession::Frame::Data);
        w.tools->leave();
        QTest::keyClick(w.h.form.get(), Qt::Key_P, Qt::ShiftModifier);
        QVERIFY(option->isChecked());
    }
    // The next window starts with it on, and practice judges 山 written at
    // 70 % of its size, off-centre, stroke by stroke.
    Window w;
    QVERIFY(w.action("OwnFrameAction")->isChecked());
    QVERIFY(w.write(u"山"_s));
    w.action("PracticeAction")->trigger();
    QCOMPARE(w.tools->session()->frame(), PracticeSession::Frame::Own);
    const QPointF centre(512, 388);
    for (const Stroke &stroke : strokesOf(u"山"_s)) {
        std::vector<QPointF> small;
        for (const QPointF &p : stroke.median)
            small.push_back(centre + (p - centre) * 0.7 + QPointF(-80, 80));
        w.drag(small);
    }
    QCOMPARE(w.tools->mode(), PracticeTools::Mode::Finished);
    QCOMPARE(w.overlay->message(), practiceEndMessage(0));
    w.action("OwnFrameAction")->setChecked(false);
    Window off;
    QVERIFY(!off.action("OwnFrameAction")->isChecked());
}

// 小's first stroke, a 竖钩, drawn straight down: red, and "没有钩" on show
// with it.
void TestPracticeWindow::aHookLeftOutIsSaid()
{
    Window w;
    QVERIFY(w.write(u"小"_s));
    w.action("PracticeAction")->trigger();
    std::vector<QPointF> median = strokesOf(u"小"_s)[0].median;
    while (median.size() > 2 && median.back().y() >= median[median.size() - 2].y())
        median.pop_back();  // the hook turns back up
    w.drag(median);
    QVERIFY(w.overlay->showsWrongStroke());
    QCOMPARE(w.overlay->message(), u"没有钩"_s);
    QTRY_VERIFY(!w.overlay->showsWrongStroke());
    QVERIFY(w.overlay->message().isEmpty());
    QCOMPARE(w.tools->session()->current(), 0);
}

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
