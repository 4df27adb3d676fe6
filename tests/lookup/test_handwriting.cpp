// The handwriting lookup: where the ink is moved before recognition, what
// the recogniser names for characters drawn along the stroke data's medians,
// and what it does without a model.

#include "HandwritingLookup.h"
#include "InkNormaliser.h"
#include "LessonWords.h"
#include "LessonCatalogue.h"
#include "StrokeLibrary.h"
#include "ZinniaRecogniser.h"

#include <QRectF>
#include <QTemporaryFile>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

QRectF bounds(const QList<InkStroke> &strokes)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const InkStroke &stroke : strokes) {
        for (const QPointF &p : stroke) {
            left = std::min(left, p.x());
            top = std::min(top, p.y());
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The character drawn along its medians in a pad of side `pad`, shrunk to
// `scale` and moved by `offset`, y downward, one point every few pixels as a
// mouse gives them.
QList<InkStroke> drawn(const QString &glyph, double pad, double scale, QPointF offset)
{
    const std::optional<CharacterStrokes> data = StrokeLibrary::builtIn().find(glyph.toUcs4().first());
    if (!data)
        qFatal("no stroke data for %s", qPrintable(glyph));
    const double unit = pad * scale / 1024.0;
    QList<InkStroke> strokes;
    for (const Stroke &stroke : data->strokes) {
        InkStroke ink;
        for (std::size_t i = 0; i + 1 < stroke.median.size(); ++i) {
            const QPointF a = offset + QPointF(stroke.median[i].x(), 900 - stroke.median[i].y()) * unit;
            const QPointF b = offset + QPointF(stroke.median[i + 1].x(), 900 - stroke.median[i + 1].y()) * unit;
            for (int s = 0; s < 8; ++s)
                ink << a + (b - a) * (s / 8.0);
        }
        const QPointF last = stroke.median.back();
        ink << offset + QPointF(last.x(), 900 - last.y()) * unit;
        strokes << ink;
    }
    return strokes;
}

const ZinniaRecogniser &recogniser()
{
    static const ZinniaRecogniser installed;
    return installed;
}

} // namespace

class TestHandwriting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void normalisedInk_data();
    void normalisedInk();
    void simplifiedInkKeepsEndsAndCorners();
    void recognisesDrawnCharacters_data();
    void recognisesDrawnCharacters();
    void answersOnlyWritableCharacters();
    void nothingDrawnOrNothingAsked();
    void withoutAModel_data();
    void withoutAModel();
    void thePadAsksAfterEveryStroke();
};

void TestHandwriting::initTestCase()
{
    QVERIFY2(recogniser().available(), qPrintable(recogniser().unavailableReason()));
}

void TestHandwriting::normalisedInk_data()
{
    QTest::addColumn<QList<InkStroke>>("strokes");
    QTest::addColumn<QRectF>("box");  // where they land in a square of 100, filling 0.8
    QTest::addColumn<int>("count");
    QTest::newRow("small, in a corner") << QList<InkStroke>{{{2, 2}, {12, 2}}, {{7, 0}, {7, 5}}}
                                        << QRectF(10, 30, 80, 40) << 2;
    QTest::newRow("tall, off the pad, negative") << QList<InkStroke>{{{-500, -900}, {-500, 100}}, {{-520, 0}, {-480, 0}}}
                                                 << QRectF(48.4, 10, 3.2, 80) << 2;
    QTest::newRow("a dot stays a dot, centred") << QList<InkStroke>{{{3, 4}}} << QRectF(50, 50, 0, 0) << 1;
    QTest::newRow("empty strokes dropped") << QList<InkStroke>{{}, {{0, 0}, {1000, 1000}}, {}}
                                           << QRectF(10, 10, 80, 80) << 1;
    QTest::newRow("nothing") << QList<InkStroke>{} << QRectF() << 0;
}

void TestHandwriting::normalisedInk()
{
    QFETCH(QList<InkStroke>, strokes);
    QFETCH(QRectF, box);
    QFETCH(int, count);
    const QList<InkStroke> ink = normaliseInk(strokes, 100);
    QCOMPARE(ink.size(), count);
    if (count == 0)
        return;
    const QRectF got = bounds(ink);
    QVERIFY2(std::abs(got.left() - box.left()) < 1e-9 && std::abs(got.top() - box.top()) < 1e-9 &&
                 std::abs(got.width() - box.width()) < 1e-9 && std::abs(got.height() - box.height()) < 1e-9,
             qPrintable(u"%1,%2 %3x%4"_s.arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
}

void TestHandwriting::simplifiedInkKeepsEndsAndCorners()
{
    // An L drawn with a tremor of ±1: thinned to its two ends and its corner.
    InkStroke l;
    for (int i = 0; i <= 50; ++i)
        l << QPointF(10 + (i % 2 ? 1 : -1), 10 + 2 * i);
    for (int i = 1; i <= 50; ++i)
        l << QPointF(10 + 2 * i, 110 + (i % 2 ? 1 : -1));
    const QList<InkStroke> thin = simplifyInk({l, {QPointF(5, 5)}}, 5);
    QCOMPARE(thin.size(), 2);
    QCOMPARE(thin[0].size(), 3);
    QCOMPARE(thin[0].first(), l.first());
    QCOMPARE(thin[0].last(), l.last());
    QVERIFY(QLineF(thin[0][1], QPointF(10, 110)).length() < 3);
    QCOMPARE(thin[1], InkStroke{QPointF(5, 5)});
}

void TestHandwriting::recognisesDrawnCharacters_data()
{
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offset");
    const QString first = LessonCatalogue::character(1, 1);
    const QString last = LessonCatalogue::character(LessonCatalogue::LessonCount,
                                                    LessonCatalogue::length(LessonCatalogue::LessonCount));
    QTest::newRow("山, full size") << u"山"_s << 1.0 << QPointF(0, 0);
    QTest::newRow("山, small in a corner") << u"山"_s << 0.4 << QPointF(170, 170);
    QTest::newRow("绿") << u"绿"_s << 1.0 << QPointF(0, 0);
    QTest::newRow("first lesson character") << first << 1.0 << QPointF(0, 0);
    QTest::newRow("last lesson character, small") << last << 0.5 << QPointF(10, 140);
    QTest::newRow("鼻, outside the lessons") << u"鼻"_s << 1.0 << QPointF(0, 0);
    QTest::newRow("一, one stroke") << u"一"_s << 0.6 << QPointF(60, 10);
}

void TestHandwriting::recognisesDrawnCharacters()
{
    QFETCH(QString, glyph);
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    const QList<Candidate> answer = recogniser().recognise(drawn(glyph, 300, scale, offset), QSizeF(300, 300), 10);
    QVERIFY(answer.size() <= 10);
    QStringList top;
    for (const Candidate &c : answer)
        top << c.glyph;
    QVERIFY2(top.mid(0, 5).contains(glyph), qPrintable(glyph + u": "_s + top.join(u' ')));
}

void TestHandwriting::answersOnlyWritableCharacters()
{
    const QList<Candidate> answer = recogniser().recognise(drawn(u"木"_s, 200, 1, {}), QSizeF(200, 200), 10);
    QCOMPARE(answer.size(), 10);
    for (qsizetype i = 0; i < answer.size(); ++i) {
        QCOMPARE(answer[i].glyph.toUcs4().size(), 1);
        QVERIFY2(StrokeLibrary::builtIn().contains(answer[i].glyph.toUcs4().first()), qPrintable(answer[i].glyph));
        if (i > 0)
            QVERIFY(answer[i - 1].score >= answer[i].score);
    }
}

void TestHandwriting::nothingDrawnOrNothingAsked()
{
    QVERIFY(recogniser().recognise({}, QSizeF(300, 300), 10).isEmpty());
    QVERIFY(recogniser().recognise({{}, {}}, QSizeF(300, 300), 10).isEmpty());
    const QList<InkStroke> shan = drawn(u"山"_s, 300, 1, {});
    QVERIFY(recogniser().recognise(shan, QSizeF(300, 300), 0).isEmpty());
    QCOMPARE(recogniser().recognise(shan, QSizeF(300, 300), 1).size(), 1);
}

void TestHandwriting::withoutAModel_data()
{
    QTest::addColumn<QByteArray>("content");  // of the model file; null: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("not a model") << QByteArray("this is not a zinnia model\n").repeated(100);
}

void TestHandwriting::withoutAModel()
{
    QFETCH(QByteArray, content);
    QTemporaryFile file;
    QString path = u"/nonexistent/handwriting.model"_s;
    if (!content.isNull()) {
        QVERIFY(file.open());
        file.write(content);
        file.close();
        path = file.fileName();
    }
    const ZinniaRecogniser missing(path);
    QVERIFY(!missing.available());
    QVERIFY(missing.unavailableReason().contains(u"手写"_s));
    QVERIFY(missing.recognise(drawn(u"山"_s, 300, 1, {}), QSizeF(300, 300), 10).isEmpty());
}

void TestHandwriting::thePadAsksAfterEveryStroke()
{
    HandwritingLookup pad(recogniser());
    pad.setBox(QSizeF(300, 300));
    const QList<InkStroke> shan = drawn(u"山"_s, 300, 0.7, QPointF(40, 20));
    // A move before any press draws nothing.
    pad.move(QPointF(5, 5));
    QVERIFY(pad.strokes().isEmpty());
    QList<QStringList> seen;
    for (const InkStroke &stroke : shan) {
        pad.press(stroke.first());
        for (qsizetype i = 1; i + 1 < stroke.size(); ++i)
            pad.move(stroke[i]);
        QVERIFY(pad.drawing());
        pad.release(stroke.last());
        QVERIFY(!pad.drawing());
        QStringList glyphs;
        for (const Candidate &c : pad.candidates())
            glyphs << c.glyph;
        QVERIFY(!glyphs.isEmpty() && glyphs.size() <= 10);
        // Lesson characters first.
        bool outside = false;
        for (const QString &g : glyphs) {
            const bool taught = LessonWords::find(g.toUcs4().first()) != nullptr;
            QVERIFY2(!(outside && taught), qPrintable(glyphs.join(u' ')));
            outside = outside || !taught;
        }
        seen << glyphs;
    }
    QCOMPARE(pad.strokes(), shan);
    QCOMPARE(seen.last().first(), u"山"_s);
    // Undo asks again for the first two strokes; undo to nothing, and clear.
    pad.undo();
    QCOMPARE(pad.strokes().size(), 2);
    QStringList afterUndo;
    for (const Candidate &c : pad.candidates())
        afterUndo << c.glyph;
    QCOMPARE(afterUndo, seen[1]);
    pad.undo();
    pad.undo();
    QVERIFY(pad.strokes().isEmpty());
    QVERIFY(pad.candidates().isEmpty());
    pad.undo();
    pad.press(QPointF(1, 1));
    pad.release(QPointF(200, 1));
    QVERIFY(!pad.candidates().isEmpty());
    pad.clear();
    QVERIFY(pad.strokes().isEmpty() && pad.candidates().isEmpty());
    // Without a model the pad collects strokes and names nothing.
    const ZinniaRecogniser missing(u"/nonexistent/handwriting.model"_s);
    HandwritingLookup bare(missing);
    QVERIFY(!bare.available());
    QCOMPARE(bare.unavailableReason(), missing.unavailableReason());
    bare.press(QPointF(1, 1));
    bare.release(QPointF(200, 1));
    QCOMPARE(bare.strokes().size(), 1);
    QVERIFY(bare.candidates().isEmpty());
}

QTEST_GUILESS_MAIN(TestHandwriting)
#include "test_handwriting.moc"
