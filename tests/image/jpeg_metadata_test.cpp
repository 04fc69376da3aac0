#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Profile bytes of a given size whose header names this colour space.
Bytes profileOf(std::size_t size, std::string_view space) {
    Bytes profile(size);
    for (std::size_t i = 0; i < size; ++i)
        profile[i] = std::uint8_t(i * 7 + i / 251);
    std::copy(space.begin(), space.end(), profile.begin() + 16);
    return profile;
}

// A profile larger than one segment is split as JPEG files split it and comes back whole
// from the saved file; a profile of other colours than RGB never describes RGB pixels.
TEST(ProfileMetadata, SplitsAProfileIntoTheChunksAJpegFileTakes) {
    const Bitmap picture(8, 8, PixelFormat::Bgr24);
    for (const std::size_t size : {std::size_t(3144), std::size_t(140000)}) {
        const Bytes profile = profileOf(size, "RGB ");
        const JpegMetadata metadata = profileMetadata(profile);
        ASSERT_EQ(metadata.segments.size(), (size + 65518) / 65519) << size;
        for (const JpegSegment& chunk : metadata.segments)
            EXPECT_LE(chunk.data.size(), 65533u);
        EXPECT_EQ(iccProfile(metadata), profile) << size;
        const std::vector<std::uint8_t> saved = encodeJpeg(picture, 90, &metadata);
        EXPECT_EQ(iccProfile(readJpegMetadata(saved)), profile) << size;
    }
    for (const std::string_view other : {"GRAY", "CMYK"})
        EXPECT_TRUE(profileMetadata(profileOf(3144, other)).empty()) << other;
    EXPECT_TRUE(profileMetadata({}).empty());
}

} // namespace
} // namespace pix
