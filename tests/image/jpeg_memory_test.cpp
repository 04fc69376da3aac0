#include "base/error.h"
#include "image/jpeg_codec.h"
#include "io/memory_budget.h"
#include "support/zero_jpeg.h"

#include <gtest/gtest.h>

#include <functional>

namespace pix {
namespace {

using test::ZeroJpeg;
using Scans = ZeroJpeg::Scans;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

std::string outcome(const std::function<void()>& action) {
    try {
        action();
        return "decoded";
    } catch (const Error& error) {
        return error.what();
    }
}

// A file of several scans is read whole into libjpeg's coefficients before its first row: two
// bytes a coefficient, per component, padded to whole units. Those and the picture made of them
// must fit before decoding starts; a file of one scan needs only its picture.
TEST(JpegMemory, AFileOfSeveralScansIsRefusedUnlessItsCoefficientsFitBesideThePicture) {
    const struct {
        ZeroJpeg file;
        std::int64_t budget;
        const char* expected;
    } cases[] = {
        // 1024 x 1024 x 3 coefficients of 2 bytes (6 MB) and the 3 MB picture
        {{1024, 1024, Scans::Progressive},
         8 * kMiB,
         "メモリが足りないため 1024×1024 の画像を扱えません (必要 9 MB、空き 8 MB)。"},
        {{1024, 1024, Scans::Progressive}, 9 * kMiB, "decoded"},
        {{1024, 1024, Scans::OnePerComponent},
         8 * kMiB,
         "メモリが足りないため 1024×1024 の画像を扱えません (必要 9 MB、空き 8 MB)。"},
        {{1024, 1024, Scans::Single}, 3 * kMiB, "decoded"},
        // 4:2:0, 2000 x 1000: luminance 250 x 125 blocks padded to 250 x 126, chroma 125 x 63
        // each: 6 048 000 bytes of coefficients (6 016 000 unpadded) and 6 000 000 of picture
        {{2000, 1000, Scans::Progressive, 2},
         12'040'000,
         "メモリが足りないため 2000×1000 の画像を扱えません (必要 12 MB、空き 11 MB)。"},
        {{2000, 1000, Scans::Progressive, 2}, 12'048'000, "decoded"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> file = c.file.bytes();
        const ScopedMemoryBudget budget(c.budget);
        EXPECT_EQ(outcome([&] { decodeJpeg(file); }), c.expected)
            << c.file.width << "x" << c.file.height << " " << int(c.file.scans) << " " << c.budget;
        // Nothing stays promised after the decode, however it ended.
        EXPECT_EQ(pictureMemoryBudget(), c.budget);
    }
}

// A libjpeg failure while the scans are read jumps past the decoder's frames; the claim it held
// is released all the same.
TEST(JpegMemory, ADamagedFileOfSeveralScansLeavesNothingPromised) {
    std::vector<std::uint8_t> file = ZeroJpeg{1024, 1024, Scans::Progressive}.bytes();
    file[file.size() / 2] = 0xFF; // a restart marker where none may be
    file[file.size() / 2 + 1] = 0xD0;
    const ScopedMemoryBudget budget(64 * kMiB);
    EXPECT_NE(outcome([&] { decodeJpeg(file); }), "decoded");
    EXPECT_EQ(pictureMemoryBudget(), 64 * kMiB);
}

} // namespace
} // namespace pix
