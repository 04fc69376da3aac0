#include "base/error.h"
#include "io/large_memory.h"
#include "io/memory_budget.h"
#include "io/memory_ledger.h"

#include "support/memory_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pix {
namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

using test::refusal;

// The system's figure stays put; what changes is what the ledger promised and the system
// cannot see yet.
TEST(MemoryLedger, ABufferCountsUntilItsPagesAreWrittenAndNotAfterItGoes) {
    const ScopedMemoryBudget system(100 * kMiB);
    {
        LargeMemory buffer = allocateLarge(40 * kMiB, true);
        EXPECT_EQ(pictureMemoryBudget(), 60 * kMiB);
        std::memset(buffer.get(), 1, 20 * kMiB);
        EXPECT_EQ(pictureMemoryBudget(), 80 * kMiB);
        std::memset(buffer.get(), 1, 40 * kMiB);
        EXPECT_EQ(pictureMemoryBudget(), 100 * kMiB);
        LargeMemory unwritten = allocateLarge(30 * kMiB, false);
        EXPECT_EQ(pictureMemoryBudget(), 70 * kMiB);
    }
    EXPECT_EQ(pictureMemoryBudget(), 100 * kMiB);
    {
        const LargeMemory small = allocateLarge(kCountedMemoryBytes - 1, false);
        EXPECT_EQ(pictureMemoryBudget(), 100 * kMiB);
    }
}

// Each buffer alone fits; the second is refused because the first, not yet written, is
// promised. A library's buffer counts whole until its claim is released.
TEST(MemoryLedger, AClaimIsRefusedAgainstTheRoomLeftByEarlierOnes) {
    const ScopedMemoryBudget system(60 * kMiB);
    {
        const LargeMemory first = allocateLarge(40 * kMiB, false);
        EXPECT_EQ(refusal([] { reserveMemory(30 * kMiB, "x"); }),
                  "メモリが足りないため xを扱えません (必要 30 MB、空き 20 MB)。");
        EXPECT_EQ(refusal([] { checkMemory(20 * kMiB, "x"); }), "fits");
    }
    MemoryReservation library = reserveMemory(50 * kMiB, "y");
    EXPECT_EQ(promisedMemory().unmapped, 50 * kMiB);
    EXPECT_EQ(refusal([] { checkMemory(20 * kMiB, "z"); }),
              "メモリが足りないため zを扱えません (必要 20 MB、空き 10 MB)。");
    MemoryReservation moved = std::move(library);
    library.release(); // NOLINT(bugprone-use-after-move): a moved-from claim holds nothing
    EXPECT_EQ(pictureMemoryBudget(), 10 * kMiB);
    moved.release();
    EXPECT_EQ(pictureMemoryBudget(), 60 * kMiB);
}

} // namespace
} // namespace pix
