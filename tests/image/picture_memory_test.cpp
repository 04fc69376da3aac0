/*
 * Checks that picture buffers are measured against the memory budget before they are made. Each
 * test sets a budget for its own scope and turns the outcome of an action into text, "fits" or the
 * message of the refusal.
 */
#include "base/error.h"
#include "image/bitmap.h"
#include "image/bmp_codec.h"
#include "image/picture_memory.h"
#include "io/memory_budget.h"
#include "support/memory_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

using ::testing::HasSubstr;

using test::refusal;

TEST(PictureMemory, LargeBuffersBeyondTheBudgetAreRefusedNamingTheSize) {
    const ScopedMemoryBudget budget(3 * kCheckedPictureBytes);
    // 1024 x 1024 x 3 fills the budget exactly; one more row does not fit.
    EXPECT_EQ(refusal([] { checkPictureMemory(1024, 1024, 3); }), "fits");
    // 1024 x 1025 x 3 is 3 148 800 bytes, a little over 3 MB, and the message rounds the need up
    // to 4.
    EXPECT_EQ(refusal([] { checkPictureMemory(1024, 1025, 3); }),
              "メモリが足りないため 1024×1025 の画像を扱えません (必要 4 MB、空き 3 MB)。");
    EXPECT_EQ(refusal([] { checkPictureMemory(2048, 2048, 1); }),
              "メモリが足りないため 2048×2048 の画像を扱えません (必要 4 MB、空き 3 MB)。");
}

TEST(PictureMemory, SmallBuffersAreNotChecked) {
    const ScopedMemoryBudget nothing(0);
    // 1023 x 341 x 3 is 1 046 529 bytes, just below 1 MB, and passes even with no budget; 1024 x
    // 342 x 3 is 1 050 624 and is refused.
    EXPECT_EQ(refusal([] { checkPictureMemory(1023, 341, 3); }), "fits");
    EXPECT_EQ(refusal([] { Bitmap(1023, 341, PixelFormat::Bgr24); }), "fits");
    EXPECT_THAT(refusal([] { checkPictureMemory(1024, 342, 3); }), HasSubstr("1024×342"));
}

TEST(PictureMemory, EveryWayOfMakingABitmapAsksFirst) {
    // Made before the budget shrinks, as its 3 MB would be refused afterwards.
    const Bitmap page(1024, 1024, PixelFormat::Bgr24);
    const ScopedMemoryBudget budget(kCheckedPictureBytes);
    const std::function<void()> makers[] = {
        [] { Bitmap(1024, 1024, PixelFormat::Bgr24); },
        [] { Bitmap::uninitialized(2048, 1024, PixelFormat::Indexed8); },
        [&] { Bitmap copy(page); }, // NOLINT(performance-unnecessary-copy-initialization)
        [&] {
            // Starts empty, so the assignment has to obtain the whole buffer.
            Bitmap target;
            target = page;
        },
    };
    for (const auto& make : makers)
        EXPECT_THAT(refusal(make), HasSubstr("メモリが足りないため"));
}

} // namespace
} // namespace pix
