// Work put off until a widget's first picture is on the screen: it runs
// once, after that paint and not before, and not at all when its owner is
// gone first.
#include "AfterFirstPaint.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace tulvane;

namespace {

class LoggedWidget : public QWidget {
public:
    explicit LoggedWidget(QStringList &log) : m_log(log) { resize(120, 80); }

protected:
    void paintEvent(QPaintEvent *) override { m_log << QStringLiteral("paint"); }

private:
    QStringList &m_log;
};

} // namespace

class TestAfterFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint();
    void nothingRunsOnceTheOwnerIsGone();
};

void TestAfterFirstPaint::runsOnceAfterTheFirstPaint()
{
    QStringList log;
    LoggedWidget widget(log);
    QObject owner;
    runAfterFirstPaint(widget, owner, [&log] { log << QStringLiteral("action"); });
    QCoreApplication::processEvents();
    QVERIFY(log.isEmpty());  // not before the widget is shown

    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(log.contains(QStringLiteral("action")));
    QCOMPARE(log.first(), QStringLiteral("paint"));

    widget.repaint();
    widget.hide();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(log.count(QStringLiteral("action")), 1);
    QVERIFY(log.count(QStringLiteral("paint")) >= 2);
}

void TestAfterFirstPaint::nothingRunsOnceTheOwnerIsGone()
{
    QStringList log;
    LoggedWidget widget(log);
    auto owner = std::make_unique<QObject>();
    runAfterFirstPaint(widget, *owner, [&log] { log << QStringLiteral("action"); });
    owner.reset();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.repaint();
    QCoreApplication::processEvents();
    QVERIFY(log.contains(QStringLiteral("paint")));
    QVERIFY(!log.contains(QStringLiteral("action")));
}

QTEST_MAIN(TestAfterFirstPaint)
#include "test_after_first_paint.moc"
