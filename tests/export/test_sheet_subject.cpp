// Which characters a practice sheet holds, and how they fall onto pages.

#include "LessonCatalogue.h"
#include "SheetLayout.h"
#include "SheetSubject.h"

#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(tulvane::SubjectProblem)

namespace {

QString glyphsOf(const SheetSection &section)
{
    QString glyphs;
    for (const SheetCharacter &c : section.characters)
        glyphs += c.glyph;
    return glyphs;
}

bool inside(const QRectF &outer, const QRectF &inner)
{
    return outer.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(inner);
}

} // namespace

class TestSheetSubject : public QObject {
    Q_OBJECT

private slots:
    void namedSubjects_data();
    void namedSubjects();
    void textsThatNameNoSheet_data();
    void textsThatNameNoSheet();
    void volumesHoldTheirLessonsInOrder_data();
    void volumesHoldTheirLessonsInOrder();
    void sectionsStartNewPages();
    void blocksFitTheirPage_data();
    void blocksFitTheirPage();
};

void TestSheetSubject::namedSubjects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<QStringList>("pinyin");
    QTest::newRow("a lesson by its label") << u"第1册第3课"_s << u"第1册第3课"_s << u"比巴长好把伞"_s
                                           << QStringList{u"bǐ"_s, u"bā"_s, u"cháng"_s, u"hǎo"_s, u"bǎ"_s, u"sǎn"_s};
    // The sheet of a lesson follows its entry, as the board does: 园.
    QTest::newRow("lesson 24, spaces around") << u"  第2册识字学词学句一1 "_s << u"第2册识字学词学句一1"_s
                                              << u"杏桃梨苹村许多成园"_s << QStringList{};
    QTest::newRow("characters, spaces between") << u"山 水　火"_s << u"山水火"_s << u"山水火"_s
                                                << QStringList{u"shān"_s, u"shuǐ"_s, u"huǒ"_s};
    // The lesson's reading, not the most common one, and ü kept.
    QTest::newRow("lesson readings") << u"了女绿"_s << u"了女绿"_s << u"了女绿"_s
                                     << QStringList{u"le"_s, u"nǚ"_s, u"lǜ"_s};
    QTest::newRow("a character of no lesson") << u"矗"_s << u"矗"_s << u"矗"_s << QStringList{u"chù"_s};
    // 第 on its own, or before a Chinese numeral without 册, is a character.
    QTest::newRow("第 as a character") << u"第二"_s << u"第二"_s << u"第二"_s << QStringList{u"dì"_s, u"èr"_s};
    QTest::newRow("a repeated character") << u"山山"_s << u"山山"_s << u"山山"_s << QStringList{};
    const QString most = u"山 "_s.repeated(MostSheetCharacters);
    QTest::newRow("the most characters, spaces between") << most << QString(most).remove(u' ')
                                                         << QString(most).remove(u' ') << QStringList{};
}

void TestSheetSubject::namedSubjects()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, glyphs);
    QFETCH(QStringList, pinyin);

    const SubjectResult result = resolveSheetSubject(text);
    QVERIFY(result.subject.has_value());
    QCOMPARE(result.subject->title, title);
    QCOMPARE(result.subject->sections.size(), std::size_t(1));
    const SheetSection &section = result.subject->sections.front();
    QCOMPARE(section.title, title);
    QCOMPARE(glyphsOf(section), glyphs);
    for (const SheetCharacter &c : section.characters) {
        QVERIFY(!c.strokes.strokes.empty());
        QCOMPARE(QString::fromUcs4(&c.strokes.character, 1), c.glyph);
    }
    for (qsizetype i = 0; i < pinyin.size(); ++i)
        QCOMPARE(section.characters[std::size_t(i)].pinyin, pinyin[i]);
}

void TestSheetSubject::textsThatNameNoSheet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SubjectProblem>("problem");
    QTest::addColumn<QString>("culprit");
    QTest::newRow("empty") << QString() << SubjectProblem::Empty << QString();
    QTest::newRow("spaces") << u" 　 "_s << SubjectProblem::Empty << QString();
    QTest::newRow("no such lesson") << u"第1册第19课"_s << SubjectProblem::UnknownLesson << u"第1册第19课"_s;
    QTest::newRow("no such volume") << u"第3册"_s << SubjectProblem::UnknownLesson << u"第3册"_s;
    QTest::newRow("volume in Chinese numerals") << u"第一册"_s << SubjectProblem::UnknownLesson << u"第一册"_s;
    QTest::newRow("a label cut short") << u"第1册第"_s << SubjectProblem::UnknownLesson << u"第1册第"_s;
    QTest::newRow("label with its text") << u"第1册第3课比"_s << SubjectProblem::UnknownLesson << u"第1册第3课比"_s;
    QTest::newRow("a Latin letter") << u"山x水"_s << SubjectProblem::UnknownCharacter << u"x"_s;
    QTest::newRow("no stroke data") << u"山\U00020000"_s << SubjectProblem::UnknownCharacter << u"\U00020000"_s;
    QTest::newRow("full-width punctuation") << u"山，水"_s << SubjectProblem::UnknownCharacter << u"，"_s;
    QTest::newRow("one character too many") << u"山"_s.repeated(MostSheetCharacters + 1) << SubjectProblem::TooLong
                                             << QString::number(MostSheetCharacters + 1);
}

void TestSheetSubject::textsThatNameNoSheet()
{
    QFETCH(QString, text);
    QFETCH(SubjectProblem, problem);
    QFETCH(QString, culprit);

    const SubjectResult result = resolveSheetSubject(text);
    QVERIFY(!result.subject.has_value());
    QCOMPARE(result.problem, problem);
    QCOMPARE(result.culprit, culprit);
}

void TestSheetSubject::volumesHoldTheirLessonsInOrder_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<int>("firstLesson");
    QTest::addColumn<int>("lastLesson");
    QTest::newRow("volume 1") << u"第1册"_s << 1 << 23;
    QTest::newRow("volume 2") << u"第2册"_s << 24 << 57;
}

void TestSheetSubject::volumesHoldTheirLessonsInOrder()
{
    QFETCH(QString, volume);
    QFETCH(int, firstLesson);
    QFETCH(int, lastLesson);

    const SubjectResult result = resolveSheetSubject(volume);
    QVERIFY(result.subject.has_value());
    QCOMPARE(result.subject->title, volume);
    const std::vector<SheetSection> &sections = result.subject->sections;
    QCOMPARE(int(sections.size()), lastLesson - firstLesson + 1);
    for (int lesson = firstLesson; lesson <= lastLesson; ++lesson) {
        const SheetSection &section = sections[std::size_t(lesson - firstLesson)];
        QCOMPARE(section.title, LessonCatalogue::label(lesson));
        QCOMPARE(glyphsOf(section), LessonCatalogue::chars(lesson));
    }
}

void TestSheetSubject::sectionsStartNewPages()
{
    // Lessons of 6, 7 and 4 characters: two, three and two pages.
    SheetSubject subject;
    for (int lesson : {8, 9, 28})
        subject.sections.push_back(lessonSubject(lesson).sections.front());
    const std::vector<sheet::Page> pages = sheet::paginate(subject);
    const std::vector<std::array<int, 3>> expected = {
        {0, 0, 3}, {0, 3, 3}, {1, 0, 3}, {1, 3, 3}, {1, 6, 1}, {2, 0, 3}, {2, 3, 1}};
    QCOMPARE(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].section, expected[i][0]);
        QCOMPARE(pages[i].first, expected[i][1]);
        QCOMPARE(pages[i].count, expected[i][2]);
    }
    QVERIFY(sheet::paginate(SheetSubject{}).empty());
    QVERIFY(lessonSubject(0).sections.empty());
    QVERIFY(lessonSubject(58).sections.empty());
}

void TestSheetSubject::blocksFitTheirPage_data()
{
    QTest::addColumn<int>("strokes");
    QTest::newRow("one stroke") << 1;
    QTest::newRow("one row") << 10;
    QTest::newRow("two rows") << 11;
    QTest::newRow("most strokes of the data, 矗") << 24;
    QTest::newRow("more than two rows hold") << 31;
}

// Every cell stays on the page, inside the margins and below the header; the
// blocks do not touch; the stroke cells sit beside the model cell without
// overlapping, and in order.
void TestSheetSubject::blocksFitTheirPage()
{
    QFETCH(int, strokes);
    const QRectF page(QPointF(0, 0), sheet::PageSize);
    const QRectF printable = page.adjusted(10, 10, -10, -10);
    QVERIFY(inside(printable, sheet::header()));

    double previousBottom = sheet::header().bottom();
    for (int slot = 0; slot < sheet::BlocksPerPage; ++slot) {
        const sheet::Block b = sheet::block(slot, strokes);
        QVERIFY(inside(printable, b.bounds));
        QVERIFY(b.bounds.top() > previousBottom);
        previousBottom = b.bounds.bottom();

        QCOMPARE(int(b.sequence.size()), strokes);
        QCOMPARE(int(b.tracing.size()), sheet::CellsPerRow);
        QCOMPARE(int(b.writing.size()), sheet::CellsPerRow);
        QVERIFY(b.pinyin.bottom() <= b.model.top());
        for (std::size_t i = 0; i < b.sequence.size(); ++i) {
            const QRectF &cell = b.sequence[i];
            QVERIFY(cell.left() > b.model.right());
            QVERIFY(cell.top() >= b.model.top() && cell.bottom() <= b.model.bottom() + 1e-9);
            QVERIFY(inside(b.bounds, cell));
            QVERIFY2(cell.width() > 5.0, "a stroke cell stays large enough to read");
            if (i > 0)
                QVERIFY(!cell.intersects(b.sequence[i - 1]));
        }
        for (std::size_t i = 0; i < b.tracing.size(); ++i) {
            QCOMPARE(b.writing[i].top(), b.tracing[i].bottom());
            QVERIFY(b.tracing[i].top() > b.model.bottom());
            QVERIFY(inside(b.bounds, b.writing[i]));
        }
    }
}

QTEST_GUILESS_MAIN(TestSheetSubject)
#include "test_sheet_subject.moc"
