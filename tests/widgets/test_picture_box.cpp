// A picture control sends the screen only what its panel changed: a flush
// repaints the changed pixels' box, rounded out to whole logical pixels, and
// nothing at all when nothing changed; a paint draws the part asked for from
// the panel's image. Runs at scale factors 1 and 2 (two CTest entries).

#include "Palette.h"
#include "Panel.h"
#include "PictureBox.h"

#include <QPaintEvent>
#include <QTest>

#include <functional>

using namespace tulvane;

namespace {

class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *watched)
        : m_watched(watched)
    {
        watched->installEventFilter(this);
    }
    QList<QRegion> regions;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

private:
    QWidget *m_watched;
};

using Change = std::function<void(Panel &)>;

// The writing canvas in a shown window, with nothing left to paint.
struct Shown {
    QWidget window;
    PictureBox *box = new PictureBox(QSize(4095, 4095), &window);
    PaintRecorder paints{box};

    Shown()
    {
        box->setObjectName(QStringLiteral("Picture1"));
        box->setGeometry(0, 0, 273, 273);
        window.resize(273, 273);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window was never shown");
        QCoreApplication::processEvents();
        box->flush();
        paints.regions.clear();
    }
    Panel &panel() { return box->panel(); }
    qreal dpr() const { return box->panel().devicePixelRatio(); }
};

} // namespace

Q_DECLARE_METATYPE(Change)

class TestPictureBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void flushPaintsWhatChanged_data();
    void flushPaintsWhatChanged();
    void drawingSchedulesAPaintOfWhatItChanged();
    void aPaintDrawsThePartAskedFor();
};

void TestPictureBox::initTestCase()
{
    qInfo("device pixel ratio %g", Shown().dpr());
}

void TestPictureBox::flushPaintsWhatChanged_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QRect>("device");  // the changed device pixels, in units of the scale

    // Coordinates are twips: 15 to a logical pixel.
    QTest::newRow("one pixel") << Change([](Panel &p) { p.setPixel(150, 300, SweptInk); }) << QRect(10, 20, 1, 1);
    QTest::newRow("a column") << Change([](Panel &p) {
        for (int y = 300; y < 1500; y += 4)
            p.setPixel(157.5, y, SweptInk);
    }) << QRect(10, 20, 1, 80);
    QTest::newRow("two corners") << Change([](Panel &p) {
        p.setPixel(0, 0, SweptInk);
        p.setPixel(4094, 4094, SweptInk);
    }) << QRect(0, 0, 273, 273);
    QTest::newRow("nothing") << Change([](Panel &) {}) << QRect();
    QTest::newRow("a pixel's own colour") << Change([](Panel &p) { p.setPixel(150, 300, PaperWhite); }) << QRect();
}

void TestPictureBox::flushPaintsWhatChanged()
{
    QFETCH(Change, change);
    QFETCH(QRect, device);

    Shown shown;
    const qreal dpr = shown.dpr();
    change(shown.panel());
    const QRect changed = shown.panel().changedRect();
    shown.box->flush();

    if (device.isEmpty()) {
        QCOMPARE(changed, QRect());
        QCOMPARE(shown.paints.regions.size(), 0);
        return;
    }
    // At scale 2 a single device pixel is the half of a logical one that
    // the point falls in; the repaint covers the whole logical pixel.
    QVERIFY(changed.width() <= device.width() * dpr && changed.height() <= device.height() * dpr);
    QCOMPARE(enclosingLogicalRect(changed, dpr), device);
    QCOMPARE(shown.paints.regions.size(), 1);
    QCOMPARE(shown.paints.regions.first(), QRegion(device));

    // Taken: a second flush has nothing to send.
    shown.box->flush();
    QCOMPARE(shown.paints.regions.size(), 1);
}

void TestPictureBox::drawingSchedulesAPaintOfWhatItChanged()
{
    Shown shown;
    Panel &panel = shown.panel();
    const QImage before = panel.image().copy();
    panel.drawLine(QPointF(600, 900), QPointF(1500, 900), GuideInk);
    QCOMPARE(shown.paints.regions.size(), 0);
    QCoreApplication::processEvents();

    QRect ink;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != panel.image().pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    QCOMPARE(shown.paints.regions.size(), 1);
    const QRect painted = shown.paints.regions.first().boundingRect();
    QVERIFY(painted.contains(enclosingLogicalRect(ink, shown.dpr())));
    QVERIFY(painted.width() < 80 && painted.height() < 10);
    // Already on its way to the screen: a flush sends nothing more.
    shown.box->flush();
    QCOMPARE(shown.paints.regions.size(), 1);
}

void TestPictureBox::aPaintDrawsThePartAskedFor()
{
    Shown shown;
    Panel &panel = shown.panel();
    panel.setBackgroundColour(StrokeInk);
    panel.clear();
    for (int x = 0; x < 4095; x += 7)
        panel.setPixel(x, x / 2.0, SweptInk);

    const qreal dpr = shown.dpr();
    const QRect part(40, 25, 31, 17);
    QImage target(panel.image().size(), QImage::Format_RGB32);
    target.setDevicePixelRatio(dpr);
    target.fill(Qt::red);
    shown.box->render(&target, part.topLeft(), QRegion(part));

    const QRect devicePart(QPoint(qRound(part.left() * dpr), qRound(part.top() * dpr)), part.size() * dpr);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb expected = devicePart.contains(x, y) ? panel.image().pixel(x, y) : QColor(Qt::red).rgb();
            if (target.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
