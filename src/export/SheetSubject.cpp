/*
 * Turns what the user typed into a sheet subject. Text starting with a volume pattern is matched
 * first as an exact lesson label, then as a volume prefix gathering every lesson whose label
 * starts with it. Any other text is a list of characters, each needing stroke data. Every
 * character gets its reading and word group from the lesson words when found there, otherwise the
 * library's default reading with no words.
 */
#include "SheetSubject.h"

#include "LessonCatalogue.h"
#include "LessonWords.h"

#include <QRegularExpression>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

// "第", a volume number in any of the ways people write one, and "册": text
// meant as a lesson or a volume, never as a list of characters.
bool looksLikeLesson(const QString &text)
{
    // The pattern is anchored at the start only, so "第一册" and longer lesson labels both match. The
    // number may be in ASCII digits, full-width digits or Chinese numerals.
    static const QRegularExpression volume(u"^第[0-9０-９一二三四五六七八九十]+册"_s);
    return volume.match(text).hasMatch();
}

QString readingOf(char32_t c, const StrokeLibrary &library)
{
    if (const LessonWord *word = CharacterWords::find(c))
        return word->pinyin;
    return library.defaultReading(c);
}

QString wordsOf(char32_t c)
{
    const LessonWord *word = CharacterWords::find(c);
    return word ? word->words : QString();
}

// The characters of text, spaces left out; nullopt and the culprit when one
// has no stroke data.
std::optional<std::vector<SheetCharacter>> charactersOf(const QString &text,
                                                        const StrokeLibrary &library,
                                                        QString &culprit)
{
    std::vector<SheetCharacter> characters;
    for (const char32_t c : text.toUcs4()) {
        // Each UCS-4 code point becomes its own glyph. Whitespace of any kind is skipped, so "天 地"
        // gives two characters.
        const QString glyph = QString::fromUcs4(&c, 1);
        if (glyph.trimmed().isEmpty())
            continue;
        std::optional<CharacterStrokes> strokes = library.find(c);
        // The first character without stroke data stops the scan, and only that one is reported.
        if (!strokes) {
            culprit = glyph;
            return std::nullopt;
        }
        characters.push_back({glyph, readingOf(c, library), wordsOf(c), std::move(*strokes)});
    }
    return characters;
}

SheetSection lessonSection(int lesson, const StrokeLibrary &library)
{
    QString culprit;
    std::optional<std::vector<SheetCharacter>> characters =
        charactersOf(LessonCatalogue::chars(lesson), library, culprit);
    // A lesson with a missing character still yields its section, but with no characters at all,
    // which paginate turns into no pages.
    if (!characters)
        qWarning("lesson %d: no stroke data for %s", lesson, qPrintable(culprit));
    return {LessonCatalogue::label(lesson), characters ? std::move(*characters) : std::vector<SheetCharacter>{}};
}

SubjectResult failure(SubjectProblem problem, const QString &culprit)
{
    SubjectResult result;
    result.problem = problem;
    result.culprit = culprit;
    return result;
}

} // namespace

SheetSubject lessonSubject(int lesson, const StrokeLibrary &library)
{
    // An out-of-range lesson gives an empty default subject.
    if (lesson < 1 || lesson > LessonCatalogue::LessonCount)
        return {};
    return {LessonCatalogue::label(lesson), {lessonSection(lesson, library)}};
}

SubjectResult resolveSheetSubject(const QString &text, const StrokeLibrary &library)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return failure(SubjectProblem::Empty, {});

    if (looksLikeLesson(wanted)) {
        if (const std::optional<int> lesson = LessonCatalogue::indexOfLabel(wanted))
            return {lessonSubject(*lesson, library), {}, {}};
        // A volume: exactly "第", its number and "册", which ends the volume
        // part of each of its lessons' labels.
        SheetSubject volume{wanted, {}};
        // The first '册' must be the last character, so text such as "第一册第二课" that is not a label
        // gathers nothing and is reported as an unknown lesson.
        if (wanted.indexOf(u'册') == wanted.size() - 1) {
            for (int lesson = 1; lesson <= LessonCatalogue::LessonCount; ++lesson) {
                if (LessonCatalogue::label(lesson).startsWith(wanted))
                    volume.sections.push_back(lessonSection(lesson, library));
            }
        }
        if (volume.sections.empty())
            return failure(SubjectProblem::UnknownLesson, wanted);
        return {std::move(volume), {}, {}};
    }

    QString culprit;
    std::optional<std::vector<SheetCharacter>> characters = charactersOf(wanted, library, culprit);
    if (!characters)
        return failure(SubjectProblem::UnknownCharacter, culprit);
    // The culprit for a list that is too long is its character count as text.
    if (characters->size() > std::size_t(MostSheetCharacters))
        return failure(SubjectProblem::TooLong, QString::number(characters->size()));
    // The title is the glyphs run together, so spaces in the input do not appear in it.
    QString title;
    for (const SheetCharacter &c : *characters)
        title += c.glyph;
    return {SheetSubject{title, {SheetSection{title, std::move(*characters)}}}, {}, {}};
}

} // namespace tulvane
