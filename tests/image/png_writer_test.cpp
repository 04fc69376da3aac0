#include "image/png_chunks.h"
#include "image/png_reader.h"
#include "image/png_writer.h"
#include "support/display_p3.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pix {
namespace {

// 3 x 2 pixels whose bytes count up, so a swapped channel or row shows.
Bitmap countingPicture() {
    Bitmap bitmap(3, 2, PixelFormat::Bgr24);
    for (int y = 0; y < 2; ++y)
        for (std::size_t i = 0; i < bitmap.rowBytes(); ++i)
            bitmap.row(y)[i] = std::uint8_t(10 * y + 1 + i);
    return bitmap;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), a.rowBytes()) != 0)
            return false;
    return true;
}

std::vector<std::uint8_t> greyProfile() {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return test::profileBytes(profile);
}

// The pixels come back as they went in; an RGB profile is carried byte for byte, one that
// cannot describe RGB pixels is left out rather than failing the file.
TEST(PngWriter, KeepsThePixelsAndAnRgbProfile) {
    const Bitmap picture = countingPicture();
    const std::vector<std::uint8_t> p3 = test::displayP3Profile();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> profile;
        bool carried;
    };
    for (const Case& c :
         {Case{"none", {}, false}, Case{"Display P3", p3, true}, Case{"grey", greyProfile(), false},
          Case{"cut short", {p3.begin(), p3.begin() + 200}, false}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> png = encodePng(picture, c.profile);
        EXPECT_TRUE(samePixels(PngReader(png).read(), picture));
        EXPECT_EQ(test::pngIccProfile(png), c.carried ? std::optional(c.profile) : std::nullopt);
    }
}

} // namespace
} // namespace pix
