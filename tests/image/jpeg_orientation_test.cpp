/*
 * Checks that an EXIF orientation tag turns the picture upright in both the full reader and the
 * preview reader, and that a missing or damaged tag leaves it as stored. Test files are encoded
 * pictures with segments spliced in, written to a temporary folder because the readers take paths.
 * The expected bitmap is the decoded plain file turned by uprightByDefinition, so JPEG loss is the
 * same on both sides and pixels can be compared exactly.
 */
#include "image/jpeg_codec.h"
#include "image/jpeg_file_builder.h"
#include "image/orientation.h"
#include "image/picture_file.h"
#include "image/preview_reader.h"
#include "io/file_io.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pix {
namespace {

using test::Bytes;
using test::ExifBlock;

// Every pixel different, so any misplaced one shows.
Bitmap numberedPicture(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (std::size_t i = 0; i < bitmap.byteSize(); ++i)
        bitmap.data()[i] = std::uint8_t(i * 37 + i / 3);
    return bitmap;
}

// The upright picture by the definition of each tag, pixel by pixel: (row, column) of the
// stored picture that upright pixel (r, c) shows.
Bitmap uprightByDefinition(const Bitmap& stored, int orientation) {
    const int w = stored.width(), h = stored.height();
    // Tags 5 to 8 exchange rows and columns, so width and height trade places.
    const bool swaps = orientation >= 5;
    Bitmap upright(swaps ? h : w, swaps ? w : h, PixelFormat::Bgr24);
    // Indexed by tag minus one. For a stored picture 5 wide and 3 high, tag 6 gives one 3 wide and
    // 5 high: its top left pixel (0, 0) shows stored (2, 0), the bottom left, and its last pixel
    // (4, 2) shows stored (0, 4), the top right.
    const std::function<std::pair<int, int>(int, int)> from[] = {
        [](int r, int c) {
            return std::pair{r, c};
        },
        [&](int r, int c) {
            return std::pair{r, w - 1 - c};
        },
        [&](int r, int c) {
            return std::pair{h - 1 - r, w - 1 - c};
        },
        [&](int r, int c) {
            return std::pair{h - 1 - r, c};
        },
        [](int r, int c) {
            return std::pair{c, r};
        },
        [&](int r, int c) {
            return std::pair{h - 1 - c, r};
        },
        [&](int r, int c) {
            return std::pair{h - 1 - c, w - 1 - r};
        },
        [&](int r, int c) {
            return std::pair{c, w - 1 - r};
        },
    };
    for (int r = 0; r < upright.height(); ++r)
        for (int c = 0; c < upright.width(); ++c) {
            const auto [sr, sc] = from[orientation - 1](r, c);
            std::copy_n(stored.row(sr) + 3 * sc, 3, upright.row(r) + 3 * c);
        }
    return upright;
}

Bytes writeFile(const std::string& path, const Bytes& bytes) {
    // The pieces get their own copy, so the caller's bytes stay usable.
    writeFileAtomically(path, FilePieces(Bytes(bytes)));
    return bytes;
}

TEST(JpegOrientation, EveryTagStandsThePictureUpright) {
    const TempFolder folder;
    // Odd sizes, and one over several strips and tiles of the turning loops.
    for (const auto& [width, height] : {std::pair{5, 3}, std::pair{131, 70}, std::pair{70, 131}}) {
        const Bytes plain = encodeJpeg(numberedPicture(width, height), 95);
        const Bitmap stored = decodeJpeg(plain);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " tag " << orientation);
            const std::string path = folder.path() + "photo.jpg";
            writeFile(path, test::withSegments(plain, {ExifBlock(orientation).segment()}));
            const Bitmap expected = uprightByDefinition(stored, orientation);
            const Picture picture = readPictureFile(path);
            ASSERT_TRUE(picture.bitmap());
            EXPECT_EQ(*picture.bitmap(), expected);
            ASSERT_TRUE(picture.metadata());
            // The metadata keeps the tag as it was in the file, although the bitmap has already
            // been turned.
            EXPECT_EQ(picture.metadata()->orientation, orientation);

            const PreviewPicture preview = readPreviewPicture(path, 16);
            // The preview reports the size of the full upright picture. Its reduced bitmap is
            // checked only for lying or standing: a 131 x 70 file with tag 6 must give a standing
            // one.
            EXPECT_EQ(preview.width, expected.width());
            EXPECT_EQ(preview.height, expected.height());
            EXPECT_EQ(preview.bitmap.width() >= preview.bitmap.height(),
                      expected.width() >= expected.height());
        }
    }
}

TEST(JpegOrientation, MissingOrDamagedTagsOpenAsStored) {
    const TempFolder folder;
    const Bytes plain = encodeJpeg(numberedPicture(6, 4), 95);
    const Bitmap stored = decodeJpeg(plain);
    auto exifWith = [](const std::function<void(ExifBlock&)>& damage) {
        // Starts from a valid tag 6, which would turn the 6 x 4 picture into 4 x 6, so damage that
        // went unnoticed would show.
        ExifBlock exif(6);
        damage(exif);
        return exif.segment();
    };
    const struct {
        const char* name;
        std::vector<JpegSegment> segments;
    } cases[] = {
        {"no EXIF", {}},
        {"tag 0", {exifWith([](ExifBlock& e) { e.tiff[e.orientationAt] = 0; })}},
        {"tag 9", {exifWith([](ExifBlock& e) { e.tiff[e.orientationAt] = 9; })}},
        {"tag 65535", {exifWith([](ExifBlock& e) {
             e.tiff[e.orientationAt] = e.tiff[e.orientationAt + 1] = 0xFF;
         })}},
        {"tag of the wrong type",
         {exifWith([](ExifBlock& e) { e.tiff[e.orientationAt - 6] = 7; })}},
        {"not TIFF", {exifWith([](ExifBlock& e) { e.tiff[0] = 'X'; })}},
        {"directory past the end", {exifWith([](ExifBlock& e) { e.tiff[4] = 0xF0; })}},
        {"entry count past the end", {exifWith([](ExifBlock& e) { e.tiff[8] = 0xFF; })}},
        {"cut after the header", {exifWith([](ExifBlock& e) { e.tiff.resize(12); })}},
        {"empty EXIF segment", {JpegSegment{0xE1, {'E', 'x', 'i', 'f', 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path() + "photo.jpg";
        writeFile(path, test::withSegments(plain, c.segments));
        const Picture picture = readPictureFile(path);
        ASSERT_TRUE(picture.bitmap());
        EXPECT_EQ(*picture.bitmap(), stored);
    }
}

TEST(JpegOrientation, SegmentWalkStopsAtABadLengthWithoutFailing) {
    const Bytes plain = encodeJpeg(numberedPicture(6, 4), 95);
    const Bytes file =
        test::withSegments(plain, {JpegSegment{0xFE, {'h', 'i'}}, ExifBlock(3).segment()});
    EXPECT_EQ(readJpegMetadata(file).orientation, 3);
    // The comment and the EXIF block; segments written by the encoder itself are not listed.
    EXPECT_EQ(readJpegMetadata(file).segments.size(), 2u);
    // The comment's length now runs past the file: nothing from it on is read.
    Bytes cut = file;
    // The length 4 covers its own two bytes and the two letters.
    const Bytes comment{0xFF, 0xFE, 0x00, 0x04};
    const auto at = std::search(cut.begin(), cut.end(), comment.begin(), comment.end());
    ASSERT_NE(at, cut.end());
    // The length becomes 65535. The 100 bytes kept from the marker on still include the
    // orientation value, 58 bytes in, so a walk that skipped the bad segment and carried on could
    // find tag 3 instead of the default 1.
    at[2] = at[3] = 0xFF;
    cut.resize(std::size_t(at - cut.begin()) + 100);
    EXPECT_EQ(readJpegMetadata(cut).orientation, 1);
    EXPECT_TRUE(readJpegMetadata(cut).empty());
}

} // namespace
} // namespace pix
