// Holding the user's input while a character is written: input waits and
// comes back in its order, everything else goes through.

#include "InputHold.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using tulvane::InputHold;

namespace {

// A widget that records the input it is given.
class Recorder : public QWidget {
public:
    QStringList seen;

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            seen << QStringLiteral("press");
            break;
        case QEvent::MouseButtonRelease:
            seen << QStringLiteral("release");
            break;
        case QEvent::MouseMove:
            seen << QStringLiteral("move %1").arg(static_cast<QMouseEvent *>(event)->position().x());
            break;
        case QEvent::KeyPress:
            seen << QStringLiteral("key ") + static_cast<QKeyEvent *>(event)->text();
            break;
        case QEvent::Wheel:
            seen << QStringLiteral("wheel");
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
};

void move(QWidget *w, int x)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(x, 5), w->mapToGlobal(QPointF(x, 5)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestInputHold : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputWaitsAndComesBackInItsOrder();
    void closeAndPaintGoThrough();
    void inputForAWidgetGoneMeanwhileIsDropped();
    void dropForgetsTheHeldInput();
    void dragsAreRefused();
};

void TestInputHold::inputWaitsAndComesBackInItsOrder()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *recorder = new Recorder;
    recorder->setMinimumSize(100, 40);
    recorder->setMouseTracking(true);
    auto *box = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(recorder);
    layout->addWidget(box);
    layout->addWidget(button);
    window.show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });

    InputHold hold;
    hold.hold();
    QTest::mousePress(recorder, Qt::LeftButton);
    move(recorder, 10);
    move(recorder, 20);  // a run of moves keeps the latest
    QTest::keyClick(recorder, Qt::Key_A);
    QTest::mouseRelease(recorder, Qt::LeftButton);
    QWheelEvent wheel(QPointF(5, 5), recorder->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(recorder, &wheel);
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(recorder->seen.isEmpty());
    QCOMPARE(box->text(), QString());
    QCOMPARE(clicks, 0);
    QVERIFY(hold.holding());

    hold.release();
    QVERIFY(!hold.holding());
    QCOMPARE(hold.heldCount(), std::size_t(0));
    QVERIFY2(recorder->seen.isEmpty(), "handed back through the event queue, not at once");
    QCoreApplication::processEvents();
    QCOMPARE(recorder->seen, (QStringList{QStringLiteral("press"), QStringLiteral("move 20"), QStringLiteral("key a"),
                                          QStringLiteral("release"), QStringLiteral("wheel")}));
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(clicks, 1);

    // Input after the release is not held.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
}

void TestInputHold::closeAndPaintGoThrough()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    InputHold hold;
    hold.hold();
    window.repaint();  // paints while holding
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(hold.heldCount(), std::size_t(0));
    hold.release();
}

void TestInputHold::inputForAWidgetGoneMeanwhileIsDropped()
{
    auto *button = new QPushButton(QStringLiteral("gone"));
    button->show();
    QPointer<QPushButton> watched(button);
    InputHold hold;
    hold.hold();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(hold.heldCount(), std::size_t(2));
    delete button;
    hold.release();
    QCoreApplication::processEvents();
    QVERIFY(watched.isNull());
}

void TestInputHold::dropForgetsTheHeldInput()
{
    QPushButton button(QStringLiteral("OK"));
    button.show();
    int clicks = 0;
    connect(&button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    InputHold hold;
    hold.hold();
    QTest::mouseClick(&button, Qt::LeftButton);
    hold.drop();
    QCoreApplication::processEvents();
    QCOMPARE(clicks, 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TestInputHold::dragsAreRefused()
{
    QLineEdit box;
    box.show();
    QMimeData text;
    text.setText(QStringLiteral("dropped"));
    InputHold hold;
    hold.hold();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    QCOMPARE(box.text(), QString());
    hold.release();
    QCoreApplication::processEvents();
    QCOMPARE(box.text(), QString());
}

QTEST_MAIN(TestInputHold)
#include "test_input_hold.moc"
