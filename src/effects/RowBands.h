// Splitting the rows of a picture into bands that threads work on side by side, for the effects
// whose every result pixel depends only on unchanged pixels.
#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

// Below this many pixels a second thread costs more than it saves.
constexpr long long kParallelPixels = 1 << 16;

// Calls rowRange(first, end) for bands of the rows 0 .. height - 1 that together cover each row
// once: one call when threads is 1 or the picture has fewer than kParallelPixels pixels, else one
// band per thread, the first on the calling thread. An exception of any band is thrown on the
// calling thread after every band has ended.
template <typename RowRange>
void ForRowBands(int threads, int height, long long pixels, RowRange&& rowRange) {
    threads = std::min(threads, height);
    if (threads <= 1 || pixels < kParallelPixels) {
        rowRange(0, height);
        return;
    }
    // An exception that left a thread's function would end the program.
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threads));
    const auto band = [&](int t) {
        try {
            rowRange(static_cast<int>(static_cast<long long>(height) * t / threads),
                     static_cast<int>(static_cast<long long>(height) * (t + 1) / threads));
        } catch (...) {
            failures[static_cast<size_t>(t)] = std::current_exception();
        }
    };
    {
        // Joined when the block ends, also when starting a thread fails.
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(band, t);
        band(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
