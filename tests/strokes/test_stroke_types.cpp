// Tests of the stroke types in the embedded data: every stroke of every
// character has one, the names of a hand-checked set of characters are
// right, and that set covers every name the lesson characters use.

#include "LessonCatalogue.h"
#include "StrokeLibrary.h"
#include "StrokeTypes.h"

#include <QSet>
#include <QTest>

using namespace tulvane;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checked by hand against the standard stroke names taught in school.
const QList<QPair<QString, QString>> &handChecked()
{
    static const QList<QPair<QString, QString>> rows = {
        {u"我"_s, u"撇 横 竖钩 提 斜钩 撇 点"_s},
        {u"水"_s, u"竖钩 横撇 撇 捺"_s},
        {u"马"_s, u"横折 竖折折钩 横"_s},
        {u"九"_s, u"撇 横折弯钩"_s},
        {u"飞"_s, u"横斜钩 撇 点"_s},
        {u"比"_s, u"横 竖提 撇 竖弯钩"_s},
        {u"月"_s, u"撇 横折钩 横 横"_s},
        {u"子"_s, u"横撇 弯钩 横"_s},
        {u"山"_s, u"竖 竖折 竖"_s},
        {u"四"_s, u"竖 横折 撇 竖弯 横"_s},
        {u"女"_s, u"撇点 撇 横"_s},
        {u"它"_s, u"点 点 横钩 撇 竖弯钩"_s},
        {u"说"_s, u"点 横折提 点 撇 竖 横折 横 撇 竖弯钩"_s},
        {u"这"_s, u"点 横 撇 点 点 横折折撇 捺"_s},
        {u"阳"_s, u"横撇弯钩 竖 竖 横折 横 横"_s},
        {u"心"_s, u"点 卧钩 点 点"_s},
        {u"没"_s, u"点 点 提 撇 横折弯 横撇 捺"_s},
        {u"奶"_s, u"撇点 撇 横 横折折折钩 撇"_s},
        {u"东"_s, u"横 撇折 竖钩 撇 点"_s},
    };
    return rows;
}

QStringList names(char32_t c)
{
    QStringList result;
    const auto found = StrokeLibrary::builtIn().find(c);
    if (found) {
        for (const Stroke &stroke : found->strokes)
            result.append(strokeTypeName(stroke.type));
    }
    return result;
}

} // namespace

class TestStrokeTypes : public QObject {
    Q_OBJECT

private slots:
    void namesOfHandCheckedCharacters_data();
    void namesOfHandCheckedCharacters();
    void handCheckedSetCoversTheLessons();
    void everyStrokeOfEveryCharacterHasAType();
};

void TestStrokeTypes::namesOfHandCheckedCharacters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("expected");
    for (const auto &[character, expected] : handChecked())
        QTest::newRow(qPrintable(character)) << character << expected;
}

void TestStrokeTypes::namesOfHandCheckedCharacters()
{
    QFETCH(QString, character);
    QFETCH(QString, expected);
    QCOMPARE(names(character.toUcs4().value(0)).join(u' '), expected);
}

void TestStrokeTypes::handCheckedSetCoversTheLessons()
{
    QSet<QString> checked;
    for (const auto &row : handChecked()) {
        for (const QString &name : row.second.split(u' '))
            checked.insert(name);
    }
    QStringList missing;
    for (const QString &chars : LessonCatalogue::lessonChars()) {
        for (const uint c : chars.toUcs4()) {
            for (const QString &name : names(c)) {
                if (!checked.contains(name) && !missing.contains(name))
                    missing.append(name);
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TestStrokeTypes::everyStrokeOfEveryCharacterHasAType()
{
    // One type per stroke, each a named one: the type sequence agrees with
    // the stroke data's count for every character.
    const StrokeLibrary &library = StrokeLibrary::builtIn();
    const std::vector<char32_t> all = library.characters();
    QVERIFY(!all.empty());
    for (const char32_t c : all) {
        const auto found = library.find(c);
        QVERIFY(found.has_value());
        for (std::size_t i = 0; i < found->strokes.size(); ++i) {
            const StrokeType type = found->strokes[i].type;
            QVERIFY2(type != StrokeType::None && !strokeTypeName(type).isEmpty(),
                     qPrintable(QString::fromUcs4(&c, 1) + u' ' + QString::number(i + 1)));
        }
    }
    // The table itself: every code has its own name.
    QSet<QString> distinct;
    for (quint8 code = 1; code <= LastStrokeTypeCode; ++code)
        distinct.insert(strokeTypeName(static_cast<StrokeType>(code)));
    QCOMPARE(distinct.size(), int(LastStrokeTypeCode));
    QVERIFY(strokeTypeName(StrokeType::None).isEmpty());
}

QTEST_GUILESS_MAIN(TestStrokeTypes)
#include "test_stroke_types.moc"
