/*
 * Checks how exifForSave treats metadata containers stored as values inside an EXIF block. Each
 * test builds a little-endian block with one added entry, saves it, and looks at the result both
 * through its directories and at the raw bytes where the value lay. The second view matters
 * because directory offsets count from the block's start: a cleaned value must not move what
 * follows it, and a removed one must not leave its bytes behind.
 */
#include "image/exif_tiff.h"
#include "image/hidden_pictures.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::Bytes;
using test::bytesOf;
using test::ExifEntry;
using test::iptcDataset;
using test::operator+;
using test::photoshopResource;

// Starts at the highest byte, so 10 02 00 00 gives 0x210. There is no bounds check: at + 4 must
// lie within the bytes.
std::uint32_t littleEndian32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return value;
}

// The opening tag is left unclosed, so the argument must bring its own '>', after further
// attributes if it has them. The case that isn't well-formed passes kThumbnails without one.
std::string titled(const std::string& inside) {
    return test::xmpPacket("<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                           "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" rdf:about=\"\" "
                           "xmp:Rating=\"4\"" +
                           inside + "</rdf:Description>");
}

const std::string kTitle =
    "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Shrine</rdf:li></rdf:Alt></dc:title>";
const std::string kThumbnails =
    "<xmp:Thumbnails><rdf:Alt><rdf:li rdf:parseType=\"Resource\"><xmp:image>" +
    test::base64(test::onePictureJpeg()) + "</xmp:image></rdf:li></rdf:Alt></xmp:Thumbnails>";
// A dataset is five bytes of marker, numbers and length, then the value: the caption takes 5 + 9 =
// 14 bytes and the city 5 + 4 = 9.
const Bytes kCaption = iptcDataset(2, 120, bytesOf("a caption"));
const Bytes kCity = iptcDataset(2, 90, bytesOf("Nara"));
const Bytes kPreview = iptcDataset(2, 202, test::onePictureJpeg());
const Bytes kThumbnail = photoshopResource(0x040C, Bytes(28, 0) + test::onePictureJpeg());

// An XMP packet, an IPTC record or Photoshop resources inside the EXIF block is cleaned as its
// own segment is and stays where it was, its count shrunk and the bytes it no longer takes
// cleared; one that cannot be cleaned, or whose cleaned form is larger, goes.
TEST(ExifForSave, ContainersInsideTheBlockAreCleanedInTheirPlace) {
    const Bytes packet = bytesOf(titled(">" + kTitle + kThumbnails));
    // The zeros after the last dataset stay, as they do in the record's own segment.
    const Bytes previewed = test::iptcLongs(kCaption + kCity + kPreview);
    // The 0 to 3 zeros iptcLongs added. They still follow the record once the preview is gone, and
    // the expected value is then filled up again to whole LONGs, as the entry's count is in units
    // of four bytes.
    const Bytes padding(previewed.size() - kCaption.size() - kCity.size() - kPreview.size(), 0);
    const struct {
        const char* place;
        ExifEntry entry;
        std::optional<Bytes> kept; // nothing: the entry is taken out
        bool inExifDirectory = false;
        bool location = true;
    } cases[] = {
        {"XMP thumbnail", {test::kXmlPacketTag, 1, packet}, bytesOf(titled(">" + kTitle))},
        {"XMP thumbnail in the EXIF directory",
         {test::kXmlPacketTag, 7, packet},
         bytesOf(titled(">" + kTitle)),
         true},
        {"XMP with nothing to leave out",
         {test::kXmlPacketTag, 1, bytesOf(titled(">" + kTitle))},
         bytesOf(titled(">" + kTitle))},
        {"XMP place without location",
         {test::kXmlPacketTag, 1, bytesOf(titled(" photoshop:City=\"Kyoto\">" + kTitle))},
         bytesOf(titled(">" + kTitle)),
         false,
         false},
        {"XMP not well-formed", {test::kXmlPacketTag, 1, bytesOf(titled(kThumbnails))}},
        {"XMP that would grow", {test::kXmlPacketTag, 1, bytesOf(titled(">a>b>c>d"))}},
        {"IPTC preview, typed LONG",
         {test::kIptcTag, 4, previewed},
         test::iptcLongs(kCaption + kCity + padding)},
        {"IPTC place without location",
         {test::kIptcTag, 7, kCaption + kCity},
         kCaption,
         false,
         false},
        {"IPTC record of no dataset", {test::kIptcTag, 7, test::onePictureJpeg()}},
        {"Photoshop thumbnail",
         {test::kPhotoshopTag, 7, photoshopResource(0x0404, kCaption + kPreview) + kThumbnail},
         photoshopResource(0x0404, kCaption)},
        {"Photoshop with nothing to leave out",
         {test::kPhotoshopTag, 1, photoshopResource(0x0404, kCaption + kCity)},
         photoshopResource(0x0404, kCaption + kCity)},
        {"Photoshop thumbnail alone", {test::kPhotoshopTag, 7, kThumbnail}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const test::ExifBlock block = c.inExifDirectory
                                          ? test::ExifBlock(1, 16, 16, {}, {}, {c.entry})
                                          : test::ExifBlock(1, 16, 16, {}, {c.entry});
        const std::uint16_t directory = c.inExifDirectory ? test::kExifTag : 0;
        // Proves the entry can be found before the save. Without this, a block built wrongly would
        // pass the cases that expect it to be gone.
        ASSERT_EQ(test::exifValue(block.tiff, c.entry.tag, directory), c.entry.value);
        // An entry is tag, type and count in 2 + 2 + 4 bytes, then four bytes that hold the
        // value's offset when it is longer than four bytes, as all values here are.
        const std::size_t valueAt = littleEndian32(block.tiff, block.addedEntryAt[0] + 8);

        const std::optional<Bytes> saved =
            exifForSave(block.tiff, 16, 16, {.makerNote = true, .location = c.location});
        ASSERT_TRUE(saved);
        // Where kept is empty, this demands that the tag is no longer in the directory.
        EXPECT_EQ(test::exifValue(*saved, c.entry.tag, directory), c.kept);
        // Where the old value was: the cleaned one, then zeros; everything after is in place.
        Bytes wanted = c.kept.value_or(Bytes());
        // Fills up with zeros to the old length. Caption and city are 23 bytes; without the city,
        // 14 bytes of caption and 9 zeros must stand there. For a removed entry the whole range
        // must be zero.
        wanted.resize(c.entry.value.size());
        EXPECT_EQ(Bytes(saved->begin() + std::ptrdiff_t(valueAt),
                        saved->begin() + std::ptrdiff_t(valueAt + wanted.size())),
                  wanted);
        // Read through the sub-directory, so its pointer and offsets must still hold. The length
        // of 20 is given to include the final NUL, at which a plain literal would stop.
        EXPECT_EQ(test::exifValue(*saved, 0x9003, test::kExifTag),
                  bytesOf(std::string_view("2024:05:06 07:08:09\0", 20)));
        EXPECT_EQ(test::exifValue(*saved, 0x0110), bytesOf(std::string_view("Cam01\0", 6)));
        EXPECT_EQ(test::jpegStarts(*saved), 0u);
        // The base64 form of FF D8 FF, which the search for raw JPEG starts can't see.
        EXPECT_FALSE(test::contains(*saved, "/9j/"));
    }
}

TEST(ExifForSave, AContainerLyingOutsideTheBlockIsTakenOut) {
    test::ExifBlock block(1, 16, 16, {}, {{test::kPhotoshopTag, 7, kThumbnail}});
    const std::size_t offsetAt = block.addedEntryAt[0] + 8;
    // The first offset leaves 10 bytes, fewer than the thumbnail's 28 leading bytes alone. The
    // second is so high that offset plus length no longer fits in 32 bits, so a sum that wraps
    // would seem to lie inside.
    for (const std::uint32_t offset : {std::uint32_t(block.tiff.size() - 10), 0xFFFFFFF0u}) {
        SCOPED_TRACE(offset);
        // Both rounds overwrite the same four bytes, lowest first, so the block can be reused.
        for (std::size_t i = 0; i < 4; ++i)
            block.tiff[offsetAt + i] = std::uint8_t(offset >> (8 * i));
        const std::optional<Bytes> saved = exifForSave(block.tiff, 16, 16);
        ASSERT_TRUE(saved);
        // The TIFF header takes 8 bytes and IFD0 follows, so this is the low byte of its count.
        EXPECT_EQ((*saved)[8], 5u); // IFD0's entry count: the camera's own five
        EXPECT_EQ(test::exifValue(*saved, 0x0110), bytesOf(std::string_view("Cam01\0", 6)));
        EXPECT_EQ(test::jpegStarts(*saved), 0u);
    }
}

} // namespace
} // namespace pix
