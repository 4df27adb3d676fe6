#pragma once

// The tests that check every lesson character or every built-in script are
// there to find wrong strokes, which the ordinary build finds as well as any.
// Under the sanitizers, which look for memory faults and run many times
// slower, such a test (WHOLE_SET in tulvane_add_test) is given
// TULVANE_WHOLE_SET_STEP and checks every step-th item from the first, so
// that each of its paths still runs under them.

#include <QtGlobal>

#include <cstddef>
#include <ranges>
#include <vector>

// 1 unless the test runs under the sanitizers.
inline std::size_t wholeSetStep()
{
    bool ok = false;
    const int step = qEnvironmentVariableIntValue("TULVANE_WHOLE_SET_STEP", &ok);
    return ok && step > 1 ? std::size_t(step) : 1;
}

// The items of all that this run checks.
template <std::ranges::sized_range Range>
auto wholeSetSample(const Range &all)
{
    const std::size_t step = wholeSetStep();
    std::vector<std::ranges::range_value_t<Range>> sample;
    for (std::size_t i = 0; i < all.size(); i += step)
        sample.push_back(all[i]);
    return sample;
}
