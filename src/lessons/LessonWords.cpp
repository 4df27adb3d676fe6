#include "LessonWords.h"

#include "WordTable.h"

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

namespace {

const WordTable &lessonTable()
{
    static const WordTable loaded = WordTable::load(u":/lessons/lesson-characters.tsv"_s);
    return loaded;
}

const WordTable &otherTable()
{
    static const WordTable loaded = WordTable::load(u":/lessons/character-words.tsv"_s);
    return loaded;
}

} // namespace

const LessonWord *LessonWords::find(char32_t character)
{
    return lessonTable().find(character);
}

std::span<const LessonWord> LessonWords::all()
{
    return lessonTable().rows;
}

const LessonWord *CharacterWords::find(char32_t character)
{
    if (const LessonWord *row = LessonWords::find(character))
        return row;
    return otherTable().find(character);
}

std::span<const LessonWord> CharacterWords::outsideLessons()
{
    return otherTable().rows;
}

} // namespace tulvane
