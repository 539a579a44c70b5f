// Splitting rows over threads: every row once, and an error of any band on the caller's thread.
#include "RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(RowBands, EveryRowIsVisitedOnceWhateverTheThreads) {
    for (const int threads : {1, 2, 3, 8})
        for (const int height : {1, 2, 7, 1000}) {
            std::vector<std::atomic<int>> visits(static_cast<size_t>(height));
            ForRowBands(threads, height, kParallelPixels, [&](int first, int end) {
                for (int y = first; y < end; ++y)
                    ++visits[static_cast<size_t>(y)];
            });
            for (int y = 0; y < height; ++y)
                EXPECT_EQ(visits[static_cast<size_t>(y)], 1)
                    << threads << " threads, row " << y << " of " << height;
        }
}

TEST(RowBands, AnErrorOfAWorkersBandReachesTheCaller) {
    // The last band runs on a worker thread; its error must not end the program.
    std::atomic<int> bands = 0;
    EXPECT_THROW(ForRowBands(2, 100, kParallelPixels,
                             [&](int first, int) {
                                 ++bands;
                                 if (first > 0)
                                     throw std::out_of_range("Bereichsüberschreitung bei Zeilenindex");
                             }),
                 std::out_of_range);
    EXPECT_EQ(bands, 2);
}

} // namespace
