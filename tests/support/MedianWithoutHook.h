#pragma once

// A child's stroke that leaves out its hook, made from the data's median
// alone, for the tests and the benchmark of the stroke judge.

#include <QLineF>
#include <QPointF>

#include <cstddef>
#include <vector>

// The median (stroke-data coordinates, em 1024) cut at the point of its
// second half that lies furthest back along its last piece of 3 % of the em
// or more: the hook's way. Empty when that point is its end.
inline std::vector<QPointF> medianWithoutHook(const std::vector<QPointF> &median)
{
    constexpr double MinPiece = 0.03 * 1024;
    if (median.size() < 2)
        return {};
    std::size_t last = median.size() - 1;
    while (last > 0 && QLineF(median[last - 1], median[last]).length() < MinPiece)
        --last;
    if (last == 0)
        return {};
    const QPointF step = median[last] - median[last - 1];
    const auto along = [step](QPointF p) { return p.x() * step.x() + p.y() * step.y(); };
    std::size_t base = median.size() / 2;
    for (std::size_t i = base; i < median.size(); ++i) {
        if (along(median[i]) < along(median[base]))
            base = i;
    }
    if (base + 1 >= median.size())
        return {};
    return {median.begin(), median.begin() + static_cast<std::ptrdiff_t>(base) + 1};
}
