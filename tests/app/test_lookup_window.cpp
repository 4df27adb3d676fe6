// Finding a character in the window without a Chinese keyboard: pinyin in
// the query box, and the drawing pad. Each way must leave the canvas exactly
// as typing the character and pressing "确定" does.

#include "Form1Harness.h"
#include "HandwritingLookup.h"
#include "HandwritingPad.h"
#include "PictureBox.h"
#include "PracticeTools.h"
#include "StrokeLibrary.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the window's two ways of finding a character without typing it: pinyin in the query box
// with its candidate list, and the handwriting pad. Each test first renders the target through
// typing and 确定 as the reference, then renders a different character, so an unchanged canvas
// cannot pass by accident. Window wraps a harness in manual mode and provides a wait on the
// practice tools and a grab of the writing canvas. The pad is fed the built-in stroke medians as
// mouse drags.
struct Window {
    Form1Harness h;
    PracticeTools *tools = nullptr;

    // Key clicks go to the focused widget, hence the activation. Option2 puts the window in manual
    // mode before any lookup.
    Window()
    {
        tools = h.form->findChild<PracticeTools *>();
        h.form->activateWindow();
        h.click("Option2");
    }

    bool written(const QString &glyph) const
    {
        // Polls until the tools hold a written character with this glyph and are back in Idle.
        // qWaitFor returns false after its default timeout, so a lookup that writes nothing fails
        // instead of hanging.
        return QTest::qWaitFor([this, glyph] {
            return tools->writtenCharacter() && tools->writtenCharacter()->Glyph == glyph &&
                   tools->mode() == PracticeTools::Mode::Idle;
        });
    }

    QImage canvas() const { return h.form->controls().writingCanvas->panel().image(); }

    // The canvas after typing the character and pressing "确定".
    QImage typedAndConfirmed(const QString &glyph)
    {
        QLineEdit *box = h.child<QLineEdit>("Text1");
        box->clear();
        Form1Harness::type(box, glyph);
        h.click("Command11");
        // A null image marks a timeout; callers test it with isNull or let the later image
        // comparison fail.
        return written(glyph) ? canvas() : QImage();
    }
};

} // namespace

class TestLookupWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pinyinListsCandidatesAndAClickWrites();
    void theNumberKeyWritesOnceTheToneIsThere();
    void aTypedCharacterShowsNoList();
    void thePadWritesWhatIsDrawn();
};

void TestLookupWindow::pinyinListsCandidatesAndAClickWrites()
{
    Window w;
    const QImage expected = w.typedAndConfirmed(u"山"_s);
    QVERIFY(!expected.isNull());
    // Writing 水 changes the canvas, so matching expected later proves the lookup itself redrew 山.
    w.typedAndConfirmed(u"水"_s);
    QLineEdit *box = w.h.child<QLineEdit>("Text1");
    auto *list = w.h.child<QListWidget>("PinyinCandidates");
    box->clear();
    QTest::keyClicks(box, u"shan"_s);
    QVERIFY(list->isVisible());
    // Whole inside the window, under the query box or above it.
    QVERIFY(w.h.form->rect().contains(list->geometry()));
    // The query box's rectangle in the form's coordinates, so the list can be shown to lie wholly
    // above or below it.
    const QRect query(box->mapTo(w.h.form.get(), QPoint(0, 0)), box->size());
    QVERIFY(list->geometry().top() >= query.bottom() || list->geometry().bottom() <= query.top());
    // Each candidate reads: its number, the character, then the toned reading, separated by two
    // spaces.
    QCOMPARE(list->item(0)->text(), u"1  山  shān"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(w.written(u"山"_s));
    QVERIFY(!list->isVisible());
    QCOMPARE(w.canvas(), expected);
    // Letters that no reading starts with show no list.
    box->clear();
    // No reading starts with "shx", so the list must hide again.
    QTest::keyClicks(box, u"shx"_s);
    QVERIFY(!list->isVisible());
}

void TestLookupWindow::theNumberKeyWritesOnceTheToneIsThere()
{
    Window w;
    const QImage expected = w.typedAndConfirmed(u"绿"_s);
    w.typedAndConfirmed(u"水"_s);
    QLineEdit *box = w.h.child<QLineEdit>("Text1");
    box->clear();
    // "4" after "lv" is the tone; the next "1" chooses 绿.
    QTest::keyClicks(box, u"lv4"_s);
    // The tone digit stays in the box as text instead of choosing a candidate.
    QCOMPARE(box->text(), u"lv4"_s);
    // Candidates keep their character under Qt::UserRole, apart from the displayed text.
    QCOMPARE(w.h.child<QListWidget>("PinyinCandidates")->item(0)->data(Qt::UserRole).toString(), u"绿"_s);
    // With the tone already typed, this digit selects the first candidate.
    QTest::keyClick(box, Qt::Key_1);
    QVERIFY(w.written(u"绿"_s));
    QCOMPARE(w.canvas(), expected);
}

void TestLookupWindow::aTypedCharacterShowsNoList()
{
    Window w;
    QVERIFY(!w.typedAndConfirmed(u"山"_s).isNull());
    QVERIFY(!w.h.child<QListWidget>("PinyinCandidates")->isVisible());
}

void TestLookupWindow::thePadWritesWhatIsDrawn()
{
    Window w;
    const QImage expected = w.typedAndConfirmed(u"山"_s);
    w.typedAndConfirmed(u"水"_s);
    auto *pad = w.h.child<HandwritingPad>("HandwritingPad");
    QVERIFY(!pad->isVisible());
    // The H key on the window opens the pad.
    QTest::keyClick(w.h.form.get(), Qt::Key_H);
    QVERIFY(pad->isVisible());
    QWidget *canvas = w.h.child("PadCanvas");
    // 山 dragged along its medians, at 70 % of the pad, a little off-centre.
    const std::optional<CharacterStrokes> shan = StrokeLibrary::builtIn().find(U'山');
    // 1024 median units span 70 % of the canvas width; y is flipped about 900 and the path is
    // shifted by (30, 10). For a 200-pixel canvas the unit is about 0.137, so median point (512,
    // 388) lands at (100, 80).
    const double unit = canvas->width() * 0.7 / 1024;
    const auto at = [unit](QPointF p) { return QPointF(30, 10) + QPointF(p.x(), 900 - p.y()) * unit; };
    for (const Stroke &stroke : shan->strokes) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, at(stroke.median.front()).toPoint());
        for (std::size_t i = 1; i < stroke.median.size(); ++i) {
            const QPointF a = at(stroke.median[i - 1]), b = at(stroke.median[i]);
            // Five evenly spaced moves per median segment give the pad a dense path, not just the
            // median's corners.
            for (int s = 1; s <= 5; ++s)
                QTest::mouseMove(canvas, (a + (b - a) * (s / 5.0)).toPoint());
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(stroke.median.back()).toPoint());
    }
    // One recorded stroke per press and release, three for 山.
    QCOMPARE(pad->lookup().strokes().size(), 3);
    auto *first = w.h.child<QPushButton>("PadCandidate1");
    QCOMPARE(first->text(), u"山"_s);
    // Undo takes the last stroke back; drawing it again brings 山 back.
    QTest::mouseClick(w.h.child("PadUndo"), Qt::LeftButton);
    QCOMPARE(pad->lookup().strokes().size(), 2);
    const Stroke &last = shan->strokes.back();
    // The redrawn stroke moves only through the median's own points, with no extra steps, and 山
    // must still come first.
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(last.median.front()).toPoint());
    for (std::size_t i = 1; i < last.median.size(); ++i)
        QTest::mouseMove(canvas, at(last.median[i]).toPoint());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(last.median.back()).toPoint());
    QCOMPARE(first->text(), u"山"_s);
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(w.written(u"山"_s));
    QCOMPARE(w.canvas(), expected);
    QTest::mouseClick(w.h.child("PadClear"), Qt::LeftButton);
    QVERIFY(pad->lookup().strokes().isEmpty());
    // Clearing the strokes leaves nothing to choose, so the first candidate button is disabled.
    QVERIFY(!first->isEnabled());
}

QTEST_MAIN(TestLookupWindow)
#include "test_lookup_window.moc"
