#include "CharacterProgress.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

QString characterStateName(CharacterState state)
{
    switch (state) {
    case CharacterState::NotTried:
        return u"未练"_s;
    case CharacterState::Learning:
        return u"在学"_s;
    case CharacterState::Known:
        return u"已会"_s;
    }
    return {};
}

QList<int> CharacterProgress::mostWrongStrokes(int count) const
{
    QList<int> strokes(mistakesPerStroke.size());
    std::iota(strokes.begin(), strokes.end(), 0);
    std::stable_sort(strokes.begin(), strokes.end(),
                     [this](int a, int b) { return mistakesPerStroke[a] > mistakesPerStroke[b]; });
    QList<int> wrong;
    for (int stroke : strokes) {
        if (wrong.size() >= count || mistakesPerStroke[stroke] == 0)
            break;
        wrong.append(stroke);
    }
    return wrong;
}

CharacterProgress CharacterProgress::of(const QString &glyph, std::span<const CharacterResult> results)
{
    CharacterProgress progress;
    progress.glyph = glyph;
    progress.tries = int(results.size());
    QSet<QDate> daysRecalled;
    for (const CharacterResult &result : results) {
        if (result.mistakesPerStroke.size() > progress.mistakesPerStroke.size())
            progress.mistakesPerStroke.resize(result.mistakesPerStroke.size());
        for (qsizetype k = 0; k < result.mistakesPerStroke.size(); ++k)
            progress.mistakesPerStroke[k] += result.mistakesPerStroke[k];
        if (result.rightFirstTime()) {
            ++progress.rightFirstTime;
            if (result.mode != LearningMode::Practice)
                daysRecalled.insert(result.startedAt.toLocalTime().date());
        }
    }
    if (daysRecalled.size() >= 2)
        progress.state = CharacterState::Known;
    else if (!results.empty())
        progress.state = CharacterState::Learning;
    progress.schedule = ReviewSchedule::replay(results);
    return progress;
}

} // namespace tulvane
