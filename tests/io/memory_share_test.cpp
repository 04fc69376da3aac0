/*
 * Feeds literal meminfo texts to availableMemoryPercent and compares the answer with a table, so
 * the memory of the machine running the test plays no part.
 */
#include "io/memory_share.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(MemoryShare, AvailableOfTotalInWholePercentRoundedDown) {
    struct Case {
        const char* meminfo;
        std::optional<int> percent;
    };
    // The first row divides evenly, 13120000 of 16000000 is 82, so the rounding shows in 999 of
    // 1000: 99.9 must give 99. The third row has the two lines swapped and no final newline, and
    // still counts.
    const Case cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
         "MemAvailable:   13120000 kB\nBuffers:          200000 kB\n",
         82},
        {"MemTotal: 1000 kB\nMemAvailable: 999 kB\n", 99},
        {"MemAvailable: 1000 kB\nMemTotal: 1000 kB", 100},
        {"MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 0},
        // A kernel without the figure, or no text at all, gives none.
        {"MemTotal: 1000 kB\nMemFree: 500 kB\n", std::nullopt},
        {"", std::nullopt},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
        {"MemTotal: many kB\nMemAvailable: 10 kB\n", std::nullopt},
        {"MemTotal: 100 kB\nMemAvailable: 200 kB\n", std::nullopt},
        {"MemTotal: 99999999999999999999 kB\nMemAvailable: 1 kB\n", std::nullopt},
        {"MemTotalX: 100 kB\nMemAvailable: 50 kB\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availableMemoryPercent(c.meminfo), c.percent) << c.meminfo;
}

} // namespace
} // namespace pix
