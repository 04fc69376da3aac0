#include "image/decode_threads.h"
#include "image/jpeg_codec.h"
#include "support/cmyk_profile.h"
#include "support/libjpeg_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 2001 x 101: the rows are no multiple of a batch or of the threads, and the threads' shares
// end inside rows. Inks vary from pixel to pixel, with the printing profile embedded.
Bytes cmykPhoto() {
    constexpr int kWidth = 2001, kHeight = 101;
    Bytes samples(std::size_t(kWidth) * kHeight * 4);
    std::uint32_t seed = 7;
    for (std::uint8_t& sample : samples) {
        seed = seed * 1664525u + 1013904223u;
        sample = std::uint8_t(seed >> 24);
    }
    return test::withIccProfile(
        test::libjpegFile(samples, kWidth, kHeight, JCS_CMYK, 4, [](jpeg_compress_struct&) {}),
        test::pressCmykProfile());
}

bool sameRows(const Bitmap& a, const Bitmap& b, int rows) {
    for (int y = 0; y < rows; ++y)
        if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * 3) != 0)
            return false;
    return true;
}

TEST(CmykThreads, ManyThreadsGiveTheOneThreadPictureRowsInOrder) {
    const Bytes file = cmykPhoto();
    Bitmap one;
    {
        const DecodeThreadsShare threads(1);
        one = decodeJpeg(file);
    }
    for (const int count : {2, 3, 8}) {
        SCOPED_TRACE(count);
        const DecodeThreadsShare threads(count);
        EXPECT_TRUE(sameRows(decodeJpeg(file), one, one.height()));
        // The window paints rows as soon as it hears of them: they must be final by then.
        std::vector<int> heard;
        const Bitmap painted = decodeJpeg(file, [&](const Bitmap& picture, int rows) {
            heard.push_back(rows);
            EXPECT_TRUE(sameRows(picture, one, rows)) << rows;
        });
        EXPECT_EQ(heard, (std::vector<int>{64, 101}));
        EXPECT_TRUE(sameRows(painted, one, one.height()));
    }
}

// Damaged data, on any threads, keeps the rows decoded before it: cut short, libjpeg greys
// the rest itself; with another scan's marker in the only scan's data, it gives up after the
// last row, while the conversion of the rows before may still be running.
TEST(CmykThreads, ADamagedFileGivesTheOneThreadPicture) {
    const Bytes good = cmykPhoto();
    std::size_t scan = 0;
    for (std::size_t i = 0; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA)
            scan = i;
    const std::size_t at = scan + (good.size() - scan) * 3 / 4;
    const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(at));
    const Bytes marker = [&] {
        Bytes bytes = good;
        bytes[at] = 0xFF;
        bytes[at + 1] = 0xDA;
        return bytes;
    }();
    for (const Bytes* damaged : {&cut, &marker}) {
        Bitmap whole, one;
        std::string oneDamage;
        {
            const DecodeThreadsShare threads(1);
            whole = decodeJpeg(good);
            one = decodeJpeg(*damaged, {}, &oneDamage);
        }
        EXPECT_FALSE(oneDamage.empty());
        EXPECT_TRUE(sameRows(one, whole, one.height() / 2));
        const DecodeThreadsShare threads(4);
        std::string damage;
        const Bitmap many = decodeJpeg(*damaged, {}, &damage);
        EXPECT_EQ(damage, oneDamage);
        EXPECT_TRUE(sameRows(many, one, one.height()));
    }
}

} // namespace
} // namespace pix
