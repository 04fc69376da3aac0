#include "base/error.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/picture_file.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"
#include "support/libjpeg_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <lcms2.h>
#include <string>
#include <vector>

namespace pix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::libjpegFile;
using test::withIccProfile;
using ::testing::HasSubstr;

// A smooth colour picture whose red and blue differ everywhere, so a channel swap shows.
Bitmap colourPicture(int width, int height) {
    // The casts below do not wrap at the sizes used here: at 40 x 24 blue runs from 40 to 157,
    // green from 60 to 106 and red from 119 to 220.
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            pixel[0] = std::uint8_t(40 + 3 * x);
            pixel[1] = std::uint8_t(60 + 2 * y);
            pixel[2] = std::uint8_t(220 - 2 * x - y);
        }
    return bitmap;
}

int largestDifference(const Bitmap& a, const Bitmap& b) {
    // EXPECT rather than ASSERT, which needs a function returning void. The loop therefore still
    // runs after a size mismatch and has to stop at the shorter of the two buffers.
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    int largest = 0;
    for (std::size_t i = 0; i < a.byteSize() && i < b.byteSize(); ++i)
        largest = std::max(largest, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return largest;
}

Bytes bgrSamples(const Bitmap& bitmap) {
    return Bytes(bitmap.data(), bitmap.data() + bitmap.byteSize());
}

Bytes colourFile(const std::function<void(jpeg_compress_struct&)>& configure) {
    const Bitmap source = colourPicture(40, 24);
    return libjpegFile(bgrSamples(source), 40, 24, JCS_EXT_BGR, 3, configure);
}

struct Header {
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    bool progressive = false;
    // Horizontal and vertical sampling factors, in component order.
    std::vector<std::pair<int, int>> sampling;
};

Header readHeader(const Bytes& bytes) {
    // Only the markers up to the first scan are read. No decompression is started, so the object
    // can be destroyed without finishing.
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    Header header{info.num_components, info.jpeg_color_space, bool(info.progressive_mode), {}};
    for (int i = 0; i < info.num_components; ++i)
        header.sampling.emplace_back(info.comp_info[i].h_samp_factor,
                                     info.comp_info[i].v_samp_factor);
    jpeg_destroy_decompress(&info);
    return header;
}

// The marker of the first frame header (0xC0 is baseline), walking the marker segments.
int frameMarker(const Bytes& bytes) {
    // Starts after the two-byte start-of-image marker.
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const int marker = bytes[at + 1];
        // 0xC4, 0xC8 and 0xCC lie in the range of frame markers but do not start a frame; 0xC4,
        // for one, defines Huffman tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        // The big-endian length counts its own two bytes but not the marker's. A length of 0x0043
        // is 67, so the walk moves on by 69.
        at += 2 + (std::size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    return -1;
}

// Where the last scan's SOS marker sits.
std::size_t scanStart(const Bytes& bytes) {
    // Inside scan data a 0xFF byte is followed by a stuffed 0x00 or belongs to a restart marker,
    // so compressed samples cannot look like 0xFF 0xDA. The result is 0 when there is no scan.
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
            at = i;
    return at;
}

// The message a decode fails with, or "decoded".
std::string decodeFailure(const Bytes& bytes) {
    try {
        decodeJpeg(bytes);
        return "decoded";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(JpegEncode, RoundTripStaysClose) {
    const Bitmap source = colourPicture(40, 24);
    // Even quality 100 loses a little, because the colour conversion and the DCT round; the lower
    // quality gets more room.
    for (const auto& [quality, tolerance] : {std::pair{90, 12}, std::pair{100, 6}}) {
        const Bitmap decoded = decodeJpeg(encodeJpeg(source, quality));
        EXPECT_LE(largestDifference(source, decoded), tolerance) << "quality " << quality;
    }
}

TEST(JpegEncode, WritesBaselineColourWithQuarterChroma) {
    const Bytes bytes = encodeJpeg(colourPicture(40, 24), 75);
    const Header header = readHeader(bytes);
    EXPECT_EQ(header.components, 3);
    EXPECT_EQ(header.space, JCS_YCbCr);
    EXPECT_FALSE(header.progressive);
    // Luminance has two samples each way for one of chroma, so a chroma sample covers 2 x 2
    // pixels.
    EXPECT_EQ(header.sampling, (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}, {1, 1}}));
    EXPECT_EQ(frameMarker(bytes), 0xC0);
}

TEST(JpegEncode, ClampsQualityInsteadOfFailing) {
    const Bitmap source = colourPicture(16, 16);
    EXPECT_EQ(encodeJpeg(source, 0), encodeJpeg(source, 1));
    EXPECT_EQ(encodeJpeg(source, 101), encodeJpeg(source, 100));
}

TEST(JpegEncode, RefusesIndexedAndEmptyBitmaps) {
    EXPECT_THROW(encodeJpeg(Bitmap(4, 4, PixelFormat::Indexed8), 90), Error);
    EXPECT_THROW(encodeJpeg(Bitmap(), 90), Error);
}

TEST(JpegDecodeReduced, TakesTheSmallestScaleThatStillCoversTheSide) {
    struct Case {
        int width, height, side, reducedWidth, reducedHeight;
    };
    // The longer side decides. For 300, an eighth of 1600 gives only 200, so a quarter (400) is
    // taken; for 1000, a half gives 800, so the picture stays whole. A picture already smaller
    // than the side is not enlarged.
    const Case cases[] = {
        {1600, 1200, 200, 200, 150},    // an eighth
        {1600, 1200, 300, 400, 300},    // a quarter
        {1600, 1200, 1000, 1600, 1200}, // whole
        {64, 48, 200, 64, 48},
    };
    for (const Case& c : cases) {
        const Bytes file = encodeJpeg(Bitmap(c.width, c.height, PixelFormat::Bgr24), 90);
        const ReducedJpeg reduced = decodeJpegReduced(file, c.side);
        EXPECT_EQ(reduced.bitmap.width(), c.reducedWidth) << c.side;
        EXPECT_EQ(reduced.bitmap.height(), c.reducedHeight) << c.side;
        // The plain width and height report the full picture, whatever scale the bitmap has.
        EXPECT_EQ(reduced.width, c.width);
        EXPECT_EQ(reduced.height, c.height);
    }
    EXPECT_THROW(decodeJpegReduced(Bytes{1, 2, 3}, 100), Error);
}

TEST(JpegDecode, ReadsEveryKindOfFile) {
    const Bitmap colour = colourPicture(40, 24);
    const auto progressive = [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); };
    // A restart marker after every coded unit, the densest spacing possible.
    const auto restarts = [](jpeg_compress_struct& info) { info.restart_interval = 1; };

    // Grey ramp and its expected BGR.
    Bytes grey(40 * 24);
    Bitmap greyExpected(40, 24, PixelFormat::Bgr24);
    // Adobe's inverted CMYK (255 is no ink) and the BGR it stands for.
    Bytes cmyk(40 * 24 * 4);
    Bitmap cmykExpected(40, 24, PixelFormat::Bgr24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            const int i = y * 40 + x;
            grey[i] = std::uint8_t(30 + 4 * x + 2 * y);
            std::uint8_t* g = greyExpected.row(y) + 3 * x;
            g[0] = g[1] = g[2] = grey[i];
            // Each inverted ink value is the share of light let through, and black dims all three.
            // Yellow ink absorbs blue, so blue is 200 * 180 / 255 = 141; green follows from
            // magenta and red from cyan.
            const int c = 250 - 3 * x, m = 80 + 2 * y, yellow = 200, k = 180;
            cmyk[4 * i] = std::uint8_t(c);
            cmyk[4 * i + 1] = std::uint8_t(m);
            cmyk[4 * i + 2] = std::uint8_t(yellow);
            cmyk[4 * i + 3] = std::uint8_t(k);
            std::uint8_t* e = cmykExpected.row(y) + 3 * x;
            e[0] = std::uint8_t(yellow * k / 255);
            e[1] = std::uint8_t(m * k / 255);
            e[2] = std::uint8_t(c * k / 255);
        }
    const auto none = [](jpeg_compress_struct&) {};
    // Without this, libjpeg stores CMYK samples unconverted.
    const auto ycck = [](jpeg_compress_struct& info) { jpeg_set_colorspace(&info, JCS_YCCK); };

    struct Case {
        const char* name;
        Bytes file;
        const Bitmap& expected;
    };
    const Case cases[] = {
        {"baseline colour", colourFile(none), colour},
        {"progressive colour", colourFile(progressive), colour},
        {"restart markers", colourFile(restarts), colour},
        {"grey", libjpegFile(grey, 40, 24, JCS_GRAYSCALE, 1, none), greyExpected},
        {"progressive grey", libjpegFile(grey, 40, 24, JCS_GRAYSCALE, 1, progressive),
         greyExpected},
        {"CMYK", libjpegFile(cmyk, 40, 24, JCS_CMYK, 4, none), cmykExpected},
        {"YCCK", libjpegFile(cmyk, 40, 24, JCS_CMYK, 4, ycck), cmykExpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap decoded = decodeJpeg(c.file);
        EXPECT_EQ(decoded.format(), PixelFormat::Bgr24);
        EXPECT_LE(largestDifference(decoded, c.expected), 6);
    }
}

// A frame header and a scan header for an 8x8 grey picture, then a little coded data: enough
// for libjpeg to read the header and judge the frame.
Bytes frameOnly(std::uint8_t sofMarker, std::uint8_t precision) {
    return {0xFF, 0xD8, 0xFF, sofMarker, 0, 11, precision, 0, 8,  0, 8,    1,    1,    0x11, 0,
            0xFF, 0xDA, 0,    8,         1, 1,  0,         0, 63, 0, 0x12, 0x34, 0xFF, 0xD9};
}

// frameOnly with the frame's sides as given.
Bytes sizedFrame(std::uint16_t width, std::uint16_t height) {
    Bytes bytes = frameOnly(0xC0, 8);
    bytes[7] = std::uint8_t(height >> 8);
    bytes[8] = std::uint8_t(height);
    bytes[9] = std::uint8_t(width >> 8);
    bytes[10] = std::uint8_t(width);
    return bytes;
}

// Three components, the luma sampled 3x1 and the blue 2x1: the blue is a fraction of the luma.
Bytes fractionalSampling() {
    return {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8,    0,  8,    0,    24,   3,    1,
            0x31, 0,    2,    0x21, 0, 3,  0x11, 0,  0xFF, 0xDA, 0,    12,   3,
            1,    0,    2,    0,    3, 0,  0,    63, 0,    0x12, 0x34, 0xFF, 0xD9};
}

TEST(JpegDecode, WhatLibjpegCannotDecodeFailsWithItsReason) {
    const Bytes good = colourFile([](jpeg_compress_struct&) {});
    Bytes random(300);
    unsigned seed = 12345;
    for (std::uint8_t& byte : random)
        byte = std::uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    Bytes noFrame = good;
    for (std::size_t i = 2; i + 1 < noFrame.size(); ++i)
        if (noFrame[i] == 0xFF && noFrame[i + 1] == 0xC0)
            noFrame[i + 1] = 0xEF; // the frame header becomes an application segment

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "空"},
        {"random bytes", random, "JPEG ファイルではありません"},
        {"no frame header", noFrame, "壊れています (Invalid JPEG file structure: SOS before SOF)"},
        {"12-bit", frameOnly(0xC1, 12), "12 ビット精度の JPEG には対応していません。"},
        {"16-bit", frameOnly(0xC1, 16), "16 ビット精度の JPEG には対応していません。"},
        {"lossless", frameOnly(0xC3, 8), "ロスレス JPEG には対応していません。"},
        {"hierarchical", frameOnly(0xC5, 8), "階層型 JPEG には対応していません。"},
        {"height in a DNL marker", sizedFrame(8, 0), "幅か高さが 0 の JPEG (高さを後から DNL"},
        {"65535 wide", sizedFrame(65535, 8), "65500 画素を超える JPEG には対応していません。"},
        {"fractional sampling", fractionalSampling(), "この標本化 (サンプリング係数) の JPEG"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(decodeFailure(c.bytes), HasSubstr(c.reason)) << c.name;
        // Asking for the damage changes nothing for a file that cannot be decoded at all.
        std::string damage;
        EXPECT_THROW(decodeJpeg(c.bytes, {}, &damage), Error) << c.name;
    }
}

// A colour picture tall enough that a cut leaves whole rows of blocks out: red above, blue
// below, so neither half is grey.
Bytes redOverBlue() {
    Bitmap bitmap(32, 64, PixelFormat::Bgr24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            pixel[0] = y < 32 ? 0 : 230;
            pixel[1] = 20;
            pixel[2] = y < 32 ? 230 : 0;
        }
    return libjpegFile(bgrSamples(bitmap), 32, 64, JCS_EXT_BGR, 3, [](jpeg_compress_struct&) {});
}

// The largest distance of row y's pixels from the colour b, g, r.
int rowDistance(const Bitmap& bitmap, int y, int b, int g, int r) {
    int largest = 0;
    for (int x = 0; x < bitmap.width(); ++x) {
        const std::uint8_t* pixel = bitmap.row(y) + 3 * x;
        largest = std::max(
            {largest, std::abs(pixel[0] - b), std::abs(pixel[1] - g), std::abs(pixel[2] - r)});
    }
    return largest;
}

TEST(JpegDecode, DamagedDataGivesWhatLibjpegDecodesAndSaysWhy) {
    const Bytes good = redOverBlue();
    const std::size_t scan = scanStart(good);
    // Cut a little into the blue half's data: the red half and the first blue rows come, the
    // rest is grey, as libjpeg leaves blocks it has no data for.
    const Bytes truncated(good.begin(),
                          good.begin() + std::ptrdiff_t(scan + (good.size() - scan) * 5 / 8));
    Bytes endMarkerInScan = good;
    const std::size_t middleOfScan = (scan + good.size()) / 2;
    endMarkerInScan[middleOfScan] = 0xFF;
    endMarkerInScan[middleOfScan + 1] = 0xD9;
    Bytes flipped = good;
    for (std::size_t i = middleOfScan; i < middleOfScan + 8; ++i)
        flipped[i] = std::uint8_t(~flipped[i]);
    const Bytes arithmetic = colourFile([](jpeg_compress_struct& info) { info.arith_code = TRUE; });
    const Bytes arithmeticTruncated(arithmetic.begin(), arithmetic.begin() + arithmetic.size() / 2);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* damage;
    };
    const Case cases[] = {
        {"truncated", truncated, "JPEG のデータが途中で切れています"},
        {"arithmetic coding truncated", arithmeticTruncated, "JPEG のデータが途中で切れています"},
        {"marker inside the scan", endMarkerInScan,
         "JPEG のデータが壊れています (Corrupt JPEG data: premature end of data segment)"},
        {"flipped entropy bytes", flipped, "JPEG のデータが壊れています ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damage;
        const Bitmap decoded = decodeJpeg(c.bytes, {}, &damage);
        EXPECT_EQ(damage.find(c.damage), 0u) << damage;
        // Without a place for the damage, the decode refuses the file with the same reason.
        EXPECT_EQ(decodeFailure(c.bytes), damage);
    }

    std::string damage;
    const Bitmap cut = decodeJpeg(truncated, {}, &damage);
    ASSERT_EQ(cut.height(), 64);
    EXPECT_LE(rowDistance(cut, 0, 0, 20, 230), 8);
    EXPECT_LE(rowDistance(cut, 24, 0, 20, 230), 8);
    EXPECT_LE(rowDistance(cut, 63, 128, 128, 128), 2);
    // The rows of the reduced decode a preview reads are cut at the same place.
    const ReducedJpeg reduced = decodeJpegReduced(truncated, 8);
    EXPECT_EQ(reduced.damage, damage);
    EXPECT_LE(rowDistance(reduced.bitmap, reduced.bitmap.height() - 1, 128, 128, 128), 2);

    // A whole file says nothing.
    decodeJpeg(good, {}, &damage);
    EXPECT_EQ(damage, "");
}

// One scan per component, in sequence (not progressive).
void scanPerComponent(jpeg_compress_struct& info) {
    // Each entry gives the component count, the component, the coefficient range and two precision
    // shifts. The full range 0 to 63 without shifts keeps the file sequential. The array is static
    // because libjpeg reads it through scan_info after this function has returned.
    static const jpeg_scan_info scans[] = {
        {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    info.scan_info = scans;
    info.num_scans = 3;
}

Bytes withBytesAt(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> inserted) {
    bytes.insert(bytes.begin() + std::ptrdiff_t(at), inserted);
    return bytes;
}

TEST(JpegDecode, OpensAWholePictureWithoutItsEndMarkerOrWithStrayBytes) {
    const auto progressive = [](jpeg_compress_struct& info) { jpeg_simple_progression(&info); };
    // A progressive scan's decoder takes bytes before the end marker for its own.
    const std::pair<Bytes, const char*> files[] = {
        {colourFile([](jpeg_compress_struct&) {}), "extraneous bytes before marker 0xd9"},
        {colourFile(progressive), ""},
        {colourFile(scanPerComponent), "extraneous bytes before marker 0xd9"}};
    for (const auto& [good, strayBytesAtTheEnd] : files) {
        const Bitmap expected = decodeJpeg(good);
        const std::uint8_t startOfScan[] = {0xFF, 0xDA};
        const std::size_t firstScan = std::size_t(
            std::search(good.begin(), good.end(), std::begin(startOfScan), std::end(startOfScan)) -
            good.begin());
        struct Case {
            Bytes file;
            const char* damage;
        };
        const Case cases[] = {
            {Bytes(good.begin(), good.end() - 2), ""}, // no end-of-image marker
            {Bytes(good.begin(), good.end() - 1), ""}, // half of it
            // Between the header's segments, stray bytes are no part of the picture; after
            // coded data, libjpeg calls them corrupt data, and the picture is still as decoded.
            {withBytesAt(good, firstScan, {0x12, 0x34}), ""},
            {withBytesAt(good, good.size() - 2, {0x00, 0x56, 0x78}), strayBytesAtTheEnd},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.size());
            std::string damage;
            const Bitmap decoded = decodeJpeg(c.file, {}, &damage);
            if (*c.damage == '\0')
                EXPECT_EQ(damage, "");
            else
                EXPECT_THAT(damage, HasSubstr(c.damage));
            EXPECT_EQ(largestDifference(decoded, expected), 0);
        }
        // Cut before the last scan, the picture is not whole.
        const Bytes scansMissing(good.begin(), good.begin() + std::ptrdiff_t(scanStart(good)));
        EXPECT_THAT(decodeFailure(scansMissing), HasSubstr("途中で切れています"));
    }
}

// A grey progressive file whose one full-precision AC scan repeats: libjpeg accepts the
// repeats, so only our scan limit stops a file made of thousands of them.
Bytes repeatedScanFile(int repeats) {
    static const jpeg_scan_info scans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    // Flat mid-grey leaves every AC coefficient zero, so the repeated scan is tiny.
    const Bytes grey(16 * 16, 128);
    const Bytes file = libjpegFile(grey, 16, 16, JCS_GRAYSCALE, 1, [](jpeg_compress_struct& info) {
        info.scan_info = scans;
        info.num_scans = 2;
    });
    // The last scan runs from its SOS marker to the end-of-image marker.
    const Bytes scan(file.begin() + scanStart(file), file.end() - 2);
    // The copies carry no Huffman table of their own: the one defined before the original scan
    // stays in force until it is redefined.
    Bytes result(file.begin(), file.end() - 2);
    for (int i = 0; i < repeats; ++i)
        result.insert(result.end(), scan.begin(), scan.end());
    result.insert(result.end(), {0xFF, 0xD9});
    return result;
}

TEST(JpegDecode, RefusesEndlessProgressiveScans) {
    // With the two original scans these files hold 102 and 602, so the limit must lie between
    // them.
    EXPECT_EQ(decodeJpeg(repeatedScanFile(100)).width(), 16);
    EXPECT_THAT(decodeFailure(repeatedScanFile(600)), HasSubstr("スキャンが多すぎます"));
}

// A CMYK printing profile Debian ships (ghostscript's), larger than one marker segment holds.
const char* const kCmykProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// The CMYK samples libjpeg itself decodes, as Adobe stores them (255 is no ink).
Bytes libjpegCmyk(const Bytes& file) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    Bytes samples(std::size_t(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = samples.data() + std::size_t(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return samples;
}

TEST(JpegDecode, CmykGoesThroughItsOwnProfileToSrgb) {
    const Bytes profile = readWholeFile(kCmykProfile);
    ASSERT_GT(profile.size(), 65519u);
    // A sweep of every ink, so that a profile and the plain formula part ways.
    constexpr int kWidth = 48, kHeight = 16;
    Bytes cmyk(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* sample = cmyk.data() + (y * kWidth + x) * 4;
            sample[0] = std::uint8_t(255 - 5 * x);
            sample[1] = std::uint8_t(60 + 12 * y);
            sample[2] = std::uint8_t(40 + 4 * x);
            sample[3] = std::uint8_t(255 - 8 * y);
        }
    // lcms2's own transform of the decoded samples, from plain CMYK (0 is no ink) to RGB.
    cmsHPROFILE source = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_CMYK_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    ASSERT_NE(transform, nullptr);
    const auto none = [](jpeg_compress_struct&) {};
    const auto ycck = [](jpeg_compress_struct& info) { jpeg_set_colorspace(&info, JCS_YCCK); };
    const TempFolder folder;
    for (const auto& [name, configure] :
         {std::pair{"CMYK", std::function<void(jpeg_compress_struct&)>(none)},
          std::pair{"YCCK", std::function<void(jpeg_compress_struct&)>(ycck)}}) {
        SCOPED_TRACE(name);
        const Bytes plain = libjpegFile(cmyk, kWidth, kHeight, JCS_CMYK, 4, configure);
        const Bytes file = withIccProfile(plain, profile);
        Bytes ink = libjpegCmyk(file);
        for (std::uint8_t& sample : ink)
            sample = std::uint8_t(255 - sample);
        Bytes rgb(kWidth * kHeight * 3);
        cmsDoTransform(transform, ink.data(), rgb.data(), kWidth * kHeight);

        const Bitmap decoded = decodeJpeg(file);
        const Bitmap formula = decodeJpeg(plain);
        int largest = 0, fromFormula = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int got = decoded.row(y)[3 * x + 2 - c];
                    largest = std::max(largest, std::abs(got - rgb[(y * kWidth + x) * 3 + c]));
                    fromFormula =
                        std::max(fromFormula, std::abs(got - formula.row(y)[3 * x + 2 - c]));
                }
        EXPECT_LE(largest, 1);
        EXPECT_GT(fromFormula, 20);

        // The page's pixels are sRGB now: the CMYK profile is not kept to describe them.
        const std::string path = folder.path() + name + ".jpg";
        writeFileAtomically(path, file);
        EXPECT_FALSE(iccProfile(readJpegMetadata(file)).empty());
        const DecodedPicture read = decodePictureFile(path);
        EXPECT_TRUE(iccProfile(read.metadata).empty());
        EXPECT_EQ(largestDifference(read.bitmap, decoded), 0);
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(source);
}

} // namespace
} // namespace pix
