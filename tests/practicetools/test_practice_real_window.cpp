// Writing practice in a real window on an X server (Xvfb in the test run): a
// whole character drawn with the mouse along its medians reaches the message
// at the end, with no mistake counted. Skipped when there is no display.

#include "CanvasOverlay.h"
#include "Form1Harness.h"
#include "PracticeTools.h"
#include "Presentation.h"
#include "RealDisplayMain.h"
#include "StrokeLibrary.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tulvane;
using namespace tulvane::testing;
using namespace Qt::Literals::StringLiterals;

class TestPracticeRealWindow : public QObject {
    Q_OBJECT

private slots:
    void wholeCharacterReachesTheEndMessage();
};

void TestPracticeRealWindow::wholeCharacterReachesTheEndMessage()
{
    Form1Harness h;
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    auto *tools = h.form->findChild<PracticeTools *>();
    auto *overlay = h.form->findChild<CanvasOverlay *>(u"CanvasOverlay"_s);
    QVERIFY(tools && overlay);

    h.click("Option2");
    auto *box = h.child<QLineEdit>("Text1");
    Form1Harness::type(box, u"水"_s);
    h.click("Command11");
    QTRY_VERIFY(tools->writtenCharacter() && tools->writtenCharacter()->Glyph == u"水"_s);
    h.child<QAction>("PracticeAction")->trigger();
    QCOMPARE(tools->mode(), PracticeTools::Mode::Practice);

    const GlyphPlacement placement = glyphPlacement(*tools->writtenCharacter());
    const QTransform toOverlay =
        dataToTwips(placement.origin, placement.points) * QTransform::fromScale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    const auto strokes = StrokeLibrary::builtIn().find(U'水')->strokes;
    for (const Stroke &stroke : strokes) {
        // Through the median's points and halfway between them, as a hand
        // moves the mouse.
        std::vector<QPoint> path;
        for (std::size_t i = 0; i < stroke.median.size(); ++i) {
            if (i > 0)
                path.push_back(toOverlay.map((stroke.median[i - 1] + stroke.median[i]) / 2).toPoint());
            path.push_back(toOverlay.map(stroke.median[i]).toPoint());
        }
        QTest::mousePress(overlay, Qt::LeftButton, {}, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            QTest::mouseMove(overlay, path[i]);
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, path.back());
    }
    QCOMPARE(tools->mode(), PracticeTools::Mode::Finished);
    QCOMPARE(overlay->message(), practiceEndMessage(0));
    QTRY_COMPARE(tools->mode(), PracticeTools::Mode::Idle);
}

TULVANE_REAL_DISPLAY_MAIN(TestPracticeRealWindow)

#include "test_practice_real_window.moc"
