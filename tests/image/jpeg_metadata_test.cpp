#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/picture_file.h"
#include "settings/temp_folder.h"
#include "support/cmyk_profile.h"
#include "support/display_p3.h"
#include "support/libjpeg_file.h"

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

// The profile a decoded picture keeps is the one its pixels are in: an RGB file's own, none for
// a CMYK file (through its CMYK profile the pixels are sRGB; an RGB profile on a CMYK file
// describes no samples of it, and the pixels came by the plain formula).
TEST(DecodedPixelsProfile, IsTheProfileThePixelsAreIn) {
    const Bytes p3 = test::displayP3Profile();
    const Bytes cmyk = test::pressCmykProfile();
    const Bytes samples(8 * 8 * 4, 100);
    const auto none = [](jpeg_compress_struct&) {};
    const Bytes cmykFile = test::libjpegFile(samples, 8, 8, JCS_CMYK, 4, none);
    const Bytes rgbFile = encodeJpeg(Bitmap(8, 8, PixelFormat::Bgr24), 90);
    const struct {
        const char* name;
        Bytes file;
        bool keeps;
    } cases[] = {
        {"RGB file, RGB profile", test::withIccProfile(rgbFile, p3), true},
        {"CMYK file, CMYK profile", test::withIccProfile(cmykFile, cmyk), false},
        {"CMYK file, RGB profile", test::withIccProfile(cmykFile, p3), false},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        EXPECT_EQ(decodedPixelsProfile(readJpegMetadata(c.file)).empty(), !c.keeps) << c.name;
        const std::string path = folder.path() + "photo.jpg";
        writeTextFile(path, std::string(c.file.begin(), c.file.end()));
        EXPECT_EQ(iccProfile(decodePictureFile(path).metadata).empty(), !c.keeps) << c.name;
    }
}

} // namespace
} // namespace pix
