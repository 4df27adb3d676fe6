#include "WalkRules.h"

#include "LessonCatalogue.h"
#include "NumberText.h"

#include <QByteArray>
#include <QList>

#include <cmath>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double FirstCursor = -5;       // one before lesson 1
constexpr double LastVolumeOneCursor = 18;
constexpr double LastLiteracyUnitCursor = 22;  // volume 2's fourth literacy unit
constexpr double LargestStartLesson = 30;
constexpr double LargestVolume = 2;

qsizetype codePointLength(const QString &text)
{
    return text.toUcs4().size();
}

// -4..0 as the two-digit unit numbers "01".."05"; nullopt otherwise.
std::optional<QString> unitNumber(double cursor)
{
    for (int unit = 1; unit <= 5; ++unit) {
        if (cursor == unit - 5)
            return u"0"_s + QString::number(unit);
    }
    return std::nullopt;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double leadingNumber(const QString &text)
{
    QString compact;
    for (QChar c : text) {
        if (!isBlank(c))
            compact.append(c);
    }

    // Collect the longest prefix of the form [sign] digits [. digits]
    // [exponent [sign] digits] in plain ASCII for the conversion.
    QByteArray number;
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (i < n && (compact[i] == u'+' || compact[i] == u'-'))
        number.append(compact[i++].toLatin1());
    bool anyDigit = false;
    while (i < n && isDigit(compact[i])) {
        number.append(compact[i++].toLatin1());
        anyDigit = true;
    }
    if (i < n && compact[i] == u'.') {
        number.append('.');
        ++i;
        while (i < n && isDigit(compact[i])) {
            number.append(compact[i++].toLatin1());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    if (i < n && (compact[i] == u'E' || compact[i] == u'e' || compact[i] == u'D' || compact[i] == u'd')) {
        QByteArray exponent("e");
        qsizetype j = i + 1;
        if (j < n && (compact[j] == u'+' || compact[j] == u'-'))
            exponent.append(compact[j++].toLatin1());
        bool exponentDigit = false;
        while (j < n && isDigit(compact[j])) {
            exponent.append(compact[j++].toLatin1());
            exponentDigit = true;
        }
        if (exponentDigit)
            number.append(exponent);
    }

    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return value;
}

QString normalisedStartLesson(const QString &lessonText)
{
    if (lessonText.isEmpty() || lessonText == u" "_s)
        return u"01"_s;
    if (codePointLength(lessonText) > 2 || leadingNumber(lessonText) > LargestStartLesson)
        return u"01"_s;
    return lessonText;
}

double startCursor(const QString &volumeText, const QString &lessonText, double cursor)
{
    if (volumeText == u"1"_s) {
        double start = leadingNumber(lessonText) - 1;
        if (lessonText == u"01"_s)
            start = -5;
        else if (lessonText == u"02"_s)
            start = -4;
        else if (lessonText == u"03"_s)
            start = -3;
        else if (lessonText == u"04"_s)
            start = -2;
        else if (lessonText == u"05"_s)
            start = -1;
        if (start < FirstCursor)
            start = FirstCursor;
        return start;
    }
    if (volumeText == u"2"_s) {
        if (lessonText == u"01"_s)
            return 18;
        if (lessonText == u"02"_s)
            return 19;
        if (lessonText == u"03"_s)
            return 20;
        if (lessonText == u"04"_s)
            return 21;
        return leadingNumber(lessonText) + 21;
    }
    return cursor;
}

WalkStart startWalk(const QString &volumeText, const QString &lessonText, double cursor)
{
    WalkStart start;
    start.lessonText = normalisedStartLesson(lessonText);
    start.cursor = startCursor(volumeText, start.lessonText, cursor);
    return start;
}

QString normalisedTickLesson(const QString &lessonText)
{
    if (lessonText.isEmpty() || lessonText == u" "_s || codePointLength(lessonText) > 2)
        return u"01"_s;
    return lessonText;
}

bool beginsWithDigit(const QString &lessonText)
{
    return !lessonText.isEmpty() && isDigit(lessonText.front());
}

double tickCursor(const QString &lessonText, double cursor)
{
    return (beginsWithDigit(lessonText) ? cursor : FirstCursor) + 1;
}

std::optional<int> lessonRunFor(double cursor)
{
    if (!(cursor >= FirstCursor + 1 && cursor <= LastLessonCursor))
        return std::nullopt;
    const int lesson = static_cast<int>(cursor) + 5;
    if (cursor != lesson - 5)
        return std::nullopt;
    return lesson;
}

std::optional<QString> tickLessonText(double cursor)
{
    if (const std::optional<QString> unit = unitNumber(cursor))
        return unit;
    if (cursor <= LastVolumeOneCursor)
        return plainNumber(cursor);
    return std::nullopt;
}

WalkTick tickWalk(const QString &lessonText, double cursor)
{
    WalkTick tick;
    tick.normalisedText = normalisedTickLesson(lessonText);
    tick.lessonText = tick.normalisedText;
    tick.cursor = tickCursor(tick.lessonText, cursor);
    tick.lessonRun = lessonRunFor(tick.cursor);
    if (const std::optional<QString> written = tickLessonText(tick.cursor))
        tick.lessonText = *written;
    return tick;
}

PositionTexts positionDisplayTexts(double cursor)
{
    PositionTexts texts;
    const bool volumeOne = cursor <= LastVolumeOneCursor;
    texts.volume = volumeOne ? u"1"_s : u"2"_s;
    if (const std::optional<QString> unit = unitNumber(cursor))
        texts.lesson = *unit;
    else if (volumeOne)
        texts.lesson = printedNumber(cursor);
    else if (cursor <= LastLiteracyUnitCursor)
        texts.lesson = QLatin1Char('0') + printedNumber(cursor - LastVolumeOneCursor).mid(1);
    else
        texts.lesson = printedNumber(cursor - LastLiteracyUnitCursor);
    return texts;
}

std::optional<double> lessonCursorOf(const QString &glyph)
{
    const QList<uint> codePoints = glyph.toUcs4();
    if (codePoints.size() != 1)
        return std::nullopt;
    // Lessons in LessonIndex order, which is the order the walk runs them.
    for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
        if (LessonCatalogue::chars(lesson).toUcs4().contains(codePoints.front()))
            return lesson + FirstCursor;
    }
    return std::nullopt;
}

PositionTexts lessonPositionTexts(const QString &glyph)
{
    if (const std::optional<double> cursor = lessonCursorOf(glyph))
        return positionDisplayTexts(*cursor);
    return {};
}

QString volumeBoxAfterChange(const QString &volumeText)
{
    QString text = volumeText;
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() > 1) {
        const char32_t first = codePoints.front();
        text = QString::fromUcs4(&first, 1);
    }
    if (leadingNumber(text) > LargestVolume)
        return u"2"_s;
    return text;
}

QString volumeBoxAfterClick(const QString &volumeText)
{
    return volumeText == u"1"_s ? u"2"_s : u"1"_s;
}

} // namespace tulvane
