// The exports as a teacher asks for them: what they are given is checked
// with a clear message, and a failed export leaves no file behind.

#include "CharacterScript.h"
#include "ExportJobs.h"
#include "StrokeLibrary.h"
#include "StrokeStrip.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A record that the pen writes along the stroke data.
CharacterScript penScript(char32_t c)
{
    CharacterScript script;
    script.Glyph = QString::fromUcs4(&c, 1);
    script.Strokes = std::make_shared<const CharacterStrokes>(*StrokeLibrary::builtIn().find(c));
    script.StrokeCount = qint16(script.Strokes->strokes.size());
    return script;
}

// What a strip shows, judged from its pixels and the stroke data alone.
// The cells are the runs of columns that hold anything but white, each
// cellSize wide (its frame's antialiased edge may add a column); the
// outlines, filled here, are laid on the last cell by the box of its ink. In
// cell k the red ink must lie on stroke k and the black ink on the strokes
// before it (within 2 pixels), and each stroke must show in red in its cell
// for at least half of its area. An empty string when all holds, else what
// failed.
QString stripFaults(const QImage &picture, const CharacterStrokes &strokes, int cellSize)
{
    const QImage strip = picture.convertToFormat(QImage::Format_RGB32);
    const auto white = [](QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; };
    const auto red = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; };
    const auto black = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };

    std::vector<std::pair<int, int>> cells;  // first and last column
    for (int x = 0; x < strip.width(); ++x) {
        bool blank = true;
        for (int y = 0; y < strip.height() && blank; ++y)
            blank = white(strip.pixel(x, y));
        if (blank)
            continue;
        if (!cells.empty() && cells.back().second == x - 1)
            cells.back().second = x;
        else
            cells.emplace_back(x, x);
    }
    const int count = int(strokes.strokes.size());
    if (int(cells.size()) != count)
        return u"%1 cells for %2 strokes"_s.arg(cells.size()).arg(count);
    for (const auto &[first, last] : cells) {
        if (std::abs(last - first + 1 - cellSize) > 1)
            return u"a cell %1 pixels wide"_s.arg(last - first + 1);
    }

    // The ink of the last cell, which holds every stroke.
    const int lastLeft = cells.back().first;
    QRect ink;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = lastLeft; x <= cells.back().second; ++x)
            if (red(strip.pixel(x, y)) || black(strip.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    QRectF data;
    for (const Stroke &stroke : strokes.strokes)
        data |= stroke.outline.boundingRect();
    const double scale = ink.width() / data.width();
    if (std::abs(ink.height() / data.height() - scale) > 0.05 * scale)
        return u"the character is not drawn to scale"_s;
    // Data y grows upwards.
    const QTransform toLastCell(scale, 0, 0, -scale, ink.left() - data.left() * scale,
                                ink.top() + data.bottom() * scale);

    // Each stroke's outline, widened by 2 pixels all round, over the last cell.
    std::vector<QImage> masks;
    std::vector<int> areas;
    for (const Stroke &stroke : strokes.strokes) {
        QImage mask(strip.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter painter(&mask);
        const QPainterPath path = toLastCell.map(stroke.outline);
        painter.fillPath(path, Qt::white);
        areas.push_back(0);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                areas.back() += qGray(mask.pixel(x, y)) > 0;
        painter.strokePath(path, QPen(Qt::white, 4));
        masks.push_back(mask);
    }

    for (int k = 0; k < count; ++k) {
        const int shift = lastLeft - cells[std::size_t(k)].first;
        int reds = 0, redsOnStroke = 0, blacks = 0, blacksOnEarlier = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = cells[std::size_t(k)].first; x <= cells[std::size_t(k)].second; ++x) {
                const QRgb c = strip.pixel(x, y);
                const QPoint there(x + shift, y);
                if (red(c)) {
                    ++reds;
                    redsOnStroke += qGray(masks[std::size_t(k)].pixel(there)) > 0;
                } else if (black(c)) {
                    ++blacks;
                    for (int j = 0; j < k; ++j) {
                        if (qGray(masks[std::size_t(j)].pixel(there)) > 0) {
                            ++blacksOnEarlier;
                            break;
                        }
                    }
                }
            }
        }
        if (reds < areas[std::size_t(k)] / 2 || redsOnStroke < reds * 9 / 10)
            return u"cell %1: %2 red pixels, %3 on stroke %1 of %4 pixels"_s.arg(k + 1).arg(reds).arg(redsOnStroke).arg(
                areas[std::size_t(k)]);
        if (blacksOnEarlier < blacks * 9 / 10)
            return u"cell %1: %2 black pixels, %3 on earlier strokes"_s.arg(k + 1).arg(blacks).arg(blacksOnEarlier);
    }
    return {};
}

} // namespace

class TestExportJobs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void settingsFromSizeAndSpeed_data();
    void settingsFromSizeAndSpeed();
    void oneCharacter_data();
    void oneCharacter();
    void badSubjectsWriteNothing_data();
    void badSubjectsWriteNothing();
    void filesAreWhole();
    void framesIntoAFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestExportJobs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestExportJobs::settingsFromSizeAndSpeed_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("sweepStride");  // 0: refused
    QTest::addColumn<int>("scanStride");
    QTest::addColumn<QString>("named");    // in the error when refused
    QTest::newRow("no speed is 中速") << 256 << QString() << 5 << 3 << QString();
    QTest::newRow("慢速") << 256 << u"慢速"_s << 3 << 2 << QString();
    QTest::newRow("快速") << 256 << u"快速"_s << 8 << 6 << QString();
    QTest::newRow("最快 at the smallest size") << 32 << u"最快"_s << 13 << 7 << QString();
    QTest::newRow("the largest size") << 2048 << u"中速"_s << 5 << 3 << QString();
    QTest::newRow("unknown speed") << 256 << u"超快"_s << 0 << 0 << u"超快"_s;
    QTest::newRow("too small") << 31 << u"中速"_s << 0 << 0 << u"31"_s;
    QTest::newRow("too large") << 2049 << QString() << 0 << 0 << u"2049"_s;
}

void TestExportJobs::settingsFromSizeAndSpeed()
{
    QFETCH(int, size);
    QFETCH(QString, speed);
    QFETCH(int, sweepStride);
    QFETCH(int, scanStride);
    QFETCH(QString, named);
    QString error;
    const std::optional<AnimationSettings> settings = animationSettings(size, speed, error);
    if (sweepStride == 0) {
        QVERIFY(!settings);
        QVERIFY2(error.contains(named), qPrintable(error));
        QVERIFY(!error.contains(u'\n'));
        return;
    }
    QVERIFY2(settings, qPrintable(error));
    QCOMPARE(settings->size, size);
    QCOMPARE(int(settings->sweepStride), sweepStride);
    QCOMPARE(int(settings->scanStride), scanStride);
}

void TestExportJobs::oneCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("character");  // 0: refused
    QTest::newRow("one") << u"我"_s << uint(U'我');
    QTest::newRow("spaces around it") << u" 我\t"_s << uint(U'我');
    QTest::newRow("outside the basic plane") << u"𠀀"_s << uint(U'𠀀');
    QTest::newRow("empty") << QString() << 0u;
    QTest::newRow("only spaces") << u"  "_s << 0u;
    QTest::newRow("two") << u"我们"_s << 0u;
}

void TestExportJobs::oneCharacter()
{
    QFETCH(QString, text);
    QFETCH(uint, character);
    QString error;
    QCOMPARE(uint(singleCharacter(text, error)), character);
    QCOMPARE(error.isEmpty(), character != 0);
}

void TestExportJobs::badSubjectsWriteNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("path");   // relative to the test's folder
    QTest::addColumn<QString>("named");  // in the error
    QTest::newRow("unknown lesson") << u"sheet"_s << u"第9册第3课"_s << u"a.pdf"_s << u"第9册第3课"_s;
    QTest::newRow("unknown volume") << u"sheet"_s << u"第3册"_s << u"a.pdf"_s << u"第3册"_s;
    QTest::newRow("character without data") << u"sheet"_s << u"山☃水"_s << u"a.pdf"_s << u"☃"_s;
    QTest::newRow("nothing") << u"sheet"_s << u" "_s << u"a.pdf"_s << u"no lesson"_s;
    QTest::newRow("sheet into a missing folder") << u"sheet"_s << u"山"_s << u"none/a.pdf"_s << u"none"_s;
    QTest::newRow("strip without data") << u"strip"_s << u"☃"_s << u"a.png"_s << u"☃"_s;
    QTest::newRow("strip under a file") << u"strip"_s << u"我"_s << u"file/a.png"_s << u"file"_s;
    QTest::newRow("gif under a file") << u"gif"_s << u"我"_s << u"file/a.gif"_s << u"file"_s;
    QTest::newRow("frames into a file") << u"frames"_s << u"我"_s << u"file"_s << u"file"_s;
}

// Each error is one line naming what is wrong; nothing new appears, and a
// file in the way is left as it was.
void TestExportJobs::badSubjectsWriteNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, subject);
    QFETCH(QString, path);
    QFETCH(QString, named);
    QFile file(m_dir->filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();

    const QString target = m_dir->filePath(path);
    const AnimationSettings settings{64, 13, 7};
    QString error;
    bool done = false;
    if (kind == u"sheet"_s) {
        done = saveSheet(subject, target, error);
    } else if (kind == u"strip"_s) {
        done = saveStrokeStrip(singleCharacter(subject, error), target, error);
    } else if (kind == u"gif"_s) {
        done = saveAnimationGif(penScript(U'我'), settings, target, error);
    } else {
        done = saveAnimationFrames(penScript(U'我'), settings, target, error) >= 0;
    }
    QVERIFY(!done);
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY(!error.contains(u'\n'));
    QCOMPARE(entries(m_dir->path()), QStringList{u"file"_s});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
}

// What is written is the whole file, of the kind its name says.
void TestExportJobs::filesAreWhole()
{
    QString error;
    const QString pdf = m_dir->filePath(u"山水火.pdf"_s);
    QVERIFY2(saveSheet(u"山水火"_s, pdf, error), qPrintable(error));
    QFile sheet(pdf);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QByteArray bytes = sheet.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));

    const QString png = m_dir->filePath(u"我.png"_s);
    QVERIFY2(saveStrokeStrip(U'我', png, error), qPrintable(error));
    const QString faults = stripFaults(QImage(png), *StrokeLibrary::builtIn().find(U'我'), DefaultStripCellSize);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));

    const QString gif = m_dir->filePath(u"我.gif"_s);
    QVERIFY2(saveAnimationGif(penScript(U'我'), AnimationSettings{64, 13, 7}, gif, error), qPrintable(error));
    QImageReader reader(gif);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.size(), QSize(64, 64));
    QVERIFY(reader.imageCount() > 2);
    QCOMPARE(entries(m_dir->path()), (QStringList{u"山水火.pdf"_s, u"我.gif"_s, u"我.png"_s}));
}

// The folder is made, and holds as many frames as the GIF has.
void TestExportJobs::framesIntoAFolder()
{
    const AnimationSettings settings{48, 13, 7};
    const QString folder = m_dir->filePath(u"new/frames"_s);
    QString error;
    const int count = saveAnimationFrames(penScript(U'山'), settings, folder, error);
    QVERIFY2(count > 2, qPrintable(error));
    QCOMPARE(int(entries(folder).size()), count);

    const QString gif = m_dir->filePath(u"山.gif"_s);
    QVERIFY2(saveAnimationGif(penScript(U'山'), settings, gif, error), qPrintable(error));
    QCOMPARE(QImageReader(gif).imageCount(), count);
}

QTEST_MAIN(TestExportJobs)
#include "test_export_jobs.moc"
