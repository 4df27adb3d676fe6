#pragma once

// Work of the long whole-lesson tests shared out between two threads, one per
// core of the machines the tests run on.

#include <atomic>
#include <cstddef>
#include <thread>

// Calls work(k) once for every k below count, on two threads. work must be
// safe to run side by side for different k.
template <typename Work>
void onTwoThreads(std::size_t count, Work work)
{
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        for (std::size_t k = next++; k < count; k = next++)
            work(k);
    };
    std::thread helper(run);
    run();
    helper.join();
}
