#include "CharacterResult.h"

#include <numeric>

namespace tulvane {

int CharacterResult::mistakes() const
{
    return std::accumulate(mistakesPerStroke.cbegin(), mistakesPerStroke.cend(), 0);
}

} // namespace tulvane
