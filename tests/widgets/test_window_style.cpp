// The window's style draws group boxes exactly as Fusion does, without
// making Qt load an image-format plugin on the way.

#include "WindowStyle.h"

#include <QFile>
#include <QGroupBox>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace tulvane;

namespace {

QImage drawn(QStyle *style, const QString &title, bool checkable, const QFont &font)
{
    QGroupBox box(title);
    box.setStyle(style);
    box.setCheckable(checkable);
    box.setFont(font);
    box.resize(161, 97);
    return box.grab().toImage();
}

QFont captionFont(qreal points)
{
    QFont font = QApplication::font();
    if (points > 0)
        font.setPointSizeF(points);
    return font;
}

} // namespace

class TestWindowStyle : public QObject {
    Q_OBJECT

private slots:
    // First, while no picture has been read in this process yet.
    void readsNoImagePlugin()
    {
        WindowStyle style;
        const QImage image = drawn(&style, QStringLiteral("课文"), false, captionFont(0));
        QVERIFY(!image.isNull());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("/imageformats/"), "an image-format plugin was loaded");
    }

    void drawsAsFusion_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<qreal>("points");
        QTest::newRow("caption, 10.5 pt") << QStringLiteral("课文") << false << 10.5;
        QTest::newRow("caption, 14.25 pt") << QStringLiteral("速度") << false << 14.25;
        QTest::newRow("caption, window font") << QStringLiteral("Lesson") << false << 0.0;
        QTest::newRow("no caption") << QString() << false << 10.5;
        QTest::newRow("no caption, checkable") << QString() << true << 10.5;
    }

    void drawsAsFusion()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(qreal, points);
        WindowStyle ours;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QFont font = captionFont(points);
        const QImage expected = drawn(fusion.get(), title, checkable, font);
        const QImage actual = drawn(&ours, title, checkable, font);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY(actual == expected);
    }
};

QTEST_MAIN(TestWindowStyle)
#include "test_window_style.moc"
