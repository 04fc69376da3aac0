#include "base/error.h"
#include "io/kept_memory.h"
#include "io/large_memory.h"
#include "io/memory_budget.h"
#include "io/memory_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace pix {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Keeping on for one test; what it kept is given back after.
struct Keeping {
    Keeping() { keepFreedBuffers(true); }
    ~Keeping() { keepFreedBuffers(false); }
};

bool mapped(const std::uint8_t* memory) {
    unsigned char resident = 0;
    return ::mincore(const_cast<std::uint8_t*>(memory), std::size_t(::getpagesize()), &resident) ==
           0;
}

// The address of a buffer of bytes filled with fill and freed.
const std::uint8_t* freedBuffer(std::size_t bytes, std::uint8_t fill) {
    const LargeMemory buffer = allocateLarge(bytes, false);
    std::memset(buffer.get(), fill, bytes);
    return buffer.get();
}

TEST(KeptMemory, AFreedBufferServesTheNextOfItsSizeZeroedWhenAskedAndNoOther) {
    const Keeping keeping;
    const std::uint8_t* first = freedBuffer(5 * kMiB, 0xAB);
    {
        // Another size in the same 2 MB steps is not it.
        LargeMemory other = allocateLarge(9 * kMiB, false);
        EXPECT_NE(other.get(), first);
    }
    {
        // Fresh pages would read 0: these are the first buffer's.
        LargeMemory again = allocateLarge(5 * kMiB + 1, false);
        ASSERT_EQ(again.get(), first);
        EXPECT_EQ(again[5 * kMiB - 1], 0xAB);
    }
    LargeMemory zeroed = allocateLarge(5 * kMiB, true);
    ASSERT_EQ(zeroed.get(), first);
    EXPECT_TRUE(std::all_of(zeroed.get(), zeroed.get() + 5 * kMiB,
                            [](std::uint8_t byte) { return byte == 0; }));
}

// A kept buffer's pages are the system's to take when it runs short: taken, they come back as
// fresh zero pages, never written out (without swap, pages that were still the program's could
// not be taken at all; with it, they would come back as they were).
TEST(KeptMemory, TheSystemMayTakeAKeptBuffersPages) {
    const Keeping keeping;
    auto* first = const_cast<std::uint8_t*>(freedBuffer(6 * kMiB, 0xAB));
    if (::madvise(first, 6 * kMiB, MADV_PAGEOUT) != 0)
        GTEST_SKIP() << "this kernel cannot be asked to reclaim pages";
    const LargeMemory again = allocateLarge(6 * kMiB, false);
    ASSERT_EQ(again.get(), first);
    EXPECT_EQ(again[0], 0);
    EXPECT_EQ(again[6 * kMiB - 1], 0);
}

// A fresh picture-sized buffer is followed by a spare of its size, which the next buffer of
// that size takes, leaving no spare after it.
TEST(KeptMemory, AFreshPictureBufferIsFollowedByASpareOfItsSize) {
    const Keeping keeping;
    const LargeMemory page = allocateLarge(20 * kMiB, false);
    for (int wait = 0; wait < 500 && keptBytes() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(keptBytes(), 20 * kMiB);
    const LargeMemory result = allocateLarge(20 * kMiB, true);
    EXPECT_EQ(keptBytes(), 0u);
    EXPECT_EQ(result[0], 0);
    EXPECT_EQ(result[20 * kMiB - 1], 0);
}

// Memory given back under pressure includes a spare still being made.
TEST(KeptMemory, GivingBackWaitsForASpareBeingMade) {
    const Keeping keeping;
    const LargeMemory page = allocateLarge(20 * kMiB, false);
    // The spare is still being made when this asks (its pages take milliseconds to bring in).
    EXPECT_EQ(releaseKeptBuffers(), 20 * kMiB);
    EXPECT_EQ(keptBytes(), 0u);
}

TEST(KeptMemory, NothingIsKeptUnlessTurnedOnOrWhereMemoryIsShort) {
    { LargeMemory buffer = allocateLarge(5 * kMiB, false); }
    EXPECT_EQ(releaseKeptBuffers(), 0u);
    const Keeping keeping;
    const ScopedMemoryBudget system(std::int64_t(5 * kMiB));
    { LargeMemory buffer = allocateLarge(5 * kMiB, false); }
    EXPECT_EQ(releaseKeptBuffers(), 0u);
}

// The test's figure stands for MemAvailable, which counts the pages of a kept buffer as free
// even after the next owner has written them again: the ledger counts them as used all along.
TEST(KeptMemory, AKeptBufferAndOneTakenFromThemCountAsUsed) {
    const Keeping keeping;
    const ScopedMemoryBudget system(std::int64_t(100 * kMiB));
    const std::uint8_t* kept = freedBuffer(8 * kMiB, 1);
    EXPECT_EQ(pictureMemoryBudget(), std::int64_t(92 * kMiB));
    {
        LargeMemory again = allocateLarge(8 * kMiB, false);
        ASSERT_EQ(again.get(), kept);
        std::memset(again.get(), 2, 8 * kMiB);
        EXPECT_EQ(pictureMemoryBudget(), std::int64_t(92 * kMiB));
    }
    releaseKeptBuffers();
    EXPECT_EQ(pictureMemoryBudget(), std::int64_t(100 * kMiB));
}

// Kept buffers take room the system's figures show as used: they make way before a claim
// is refused.
TEST(KeptMemory, KeptBuffersAreGivenBackWhenAClaimWouldNotFitBesideThem) {
    const Keeping keeping;
    const std::uint8_t* kept = freedBuffer(8 * kMiB, 1);
    ASSERT_TRUE(mapped(kept));
    const ScopedMemoryBudget system(
        [&] { return std::int64_t(mapped(kept) ? 4 * kMiB : 64 * kMiB); });
    EXPECT_NO_THROW(reserveMemory(std::int64_t(16 * kMiB), "画像"));
    EXPECT_FALSE(mapped(kept));
    EXPECT_THROW(reserveMemory(std::int64_t(100 * kMiB), "画像"), OutOfMemoryError);
}

} // namespace
} // namespace pix
