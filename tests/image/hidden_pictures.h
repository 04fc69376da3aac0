#pragma once

#include "image/jpeg_codec.h"
#include "image/jpeg_file_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix::test {

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

inline bool contains(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}
inline bool contains(const Bytes& bytes, std::string_view text) {
    return contains(bytes, bytesOf(text));
}

// How many JPEG files start in the bytes: FF D8 and the next marker.
inline std::size_t jpegStarts(const Bytes& bytes) {
    const Bytes start{0xFF, 0xD8, 0xFF};
    std::size_t count = 0;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), start.begin(), start.end())) != bytes.end(); ++at)
        ++count;
    return count;
}

// A small picture of one colour: the copy of the original a file keeps somewhere.
inline Bytes onePictureJpeg() {
    Bitmap picture(8, 8, PixelFormat::Bgr24);
    std::fill_n(picture.data(), picture.byteSize(), std::uint8_t(200));
    return encodeJpeg(picture, 90);
}

inline std::string base64(const Bytes& bytes) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (left > 1)
            group |= std::uint32_t(bytes[i + 1]) << 8;
        if (left > 2)
            group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= left ? digits[group >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

// An XMP packet of the descriptions given, in the RDF and meta namespaces, laid out as a save
// writes one.
inline std::string xmpPacket(const std::string& descriptions) {
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">" +
           descriptions + "</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

inline JpegSegment xmpSegment(const std::string& descriptions) {
    return {0xE1,
            bytesOf(std::string("http://ns.adobe.com/xap/1.0/") + '\0' + xmpPacket(descriptions))};
}

inline Bytes bigEndian(std::uint32_t value, int bytes) {
    Bytes out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
    return out;
}

// One resource of an APP13 segment, with an empty name.
inline Bytes photoshopResource(std::uint16_t id, const Bytes& data) {
    Bytes resource = bytesOf("8BIM") + bigEndian(id, 2) + Bytes{0, 0} +
                     bigEndian(std::uint32_t(data.size()), 4) + data;
    if (data.size() % 2)
        resource.push_back(0);
    return resource;
}

inline JpegSegment photoshopSegment(const std::vector<Bytes>& resources) {
    JpegSegment segment{0xED, bytesOf(std::string_view("Photoshop 3.0\0", 14))};
    for (const Bytes& resource : resources)
        segment.data = segment.data + resource;
    return segment;
}

inline Bytes iptcDataset(std::uint8_t record, std::uint8_t dataset, const Bytes& value) {
    return Bytes{0x1C, record, dataset} + bigEndian(std::uint32_t(value.size()), 2) + value;
}

// A value of the little-endian EXIF blocks made here: from IFD0, or from the sub-directory
// IFD0's entry subDirectory points at. Nothing when the tag is not there or the block is cut.
inline std::optional<Bytes> exifValue(const Bytes& tiff, std::uint16_t tag,
                                      std::uint16_t subDirectory = 0) {
    const auto get = [&](std::size_t at, int bytes) -> std::optional<std::uint32_t> {
        if (at + std::size_t(bytes) > tiff.size())
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | tiff[at + std::size_t(i)];
        return value;
    };
    const auto find = [&](std::uint32_t directory, std::uint16_t wanted) -> std::optional<Bytes> {
        const auto count = get(directory, 2);
        for (std::uint32_t i = 0; count && i < *count; ++i) {
            const std::size_t entry = directory + 2 + 12 * i;
            const auto type = get(entry + 2, 2), items = get(entry + 4, 4);
            if (get(entry, 2) != wanted || !type || !items)
                continue;
            const std::size_t size = *items * (*type == 3   ? 2
                                               : *type == 4 ? 4
                                               : *type == 5 ? 8
                                                            : 1);
            const std::size_t at = size <= 4 ? entry + 8 : *get(entry + 8, 4);
            if (at + size > tiff.size())
                return std::nullopt;
            return Bytes(tiff.begin() + std::ptrdiff_t(at),
                         tiff.begin() + std::ptrdiff_t(at + size));
        }
        return std::nullopt;
    };
    const auto ifd0 = get(4, 4);
    if (!ifd0)
        return std::nullopt;
    if (subDirectory == 0)
        return find(*ifd0, tag);
    const std::optional<Bytes> pointer = find(*ifd0, subDirectory);
    if (!pointer || pointer->size() != 4)
        return std::nullopt;
    return find(std::uint32_t((*pointer)[0] | (*pointer)[1] << 8 | (*pointer)[2] << 16 |
                              (*pointer)[3] << 24),
                tag);
}

constexpr std::uint16_t kExifTag = 0x8769, kGpsTag = 0x8825, kMakerNoteTag = 0x927C;
// The tags of IFD0 whose values are an XMP packet, an IPTC record and Photoshop resources.
constexpr std::uint16_t kXmlPacketTag = 0x02BC, kIptcTag = 0x83BB, kPhotoshopTag = 0x8649;

// The values an IPTC-NAA entry, typed LONG, holds: the record and zeros to a whole LONG.
inline Bytes iptcLongs(Bytes record) {
    record.resize((record.size() + 3) / 4 * 4);
    return record;
}

// A camera's EXIF block whose maker's note holds a preview of the picture and the offset,
// from the block's start, of a second one kept after the block's thumbnail.
inline ExifBlock exifWithMakerNotePreviews(int width, int height) {
    const Bytes preview = onePictureJpeg();
    const Bytes note = bytesOf("MAKER") + Bytes{0, 0, 0, 0} + preview;
    ExifBlock exif(1, width, height, note);
    const std::size_t outside = exif.tiff.size();
    exif.tiff.insert(exif.tiff.end(), preview.begin(), preview.end());
    for (std::size_t i = 0; i < 4; ++i)
        exif.tiff[exif.makerNoteAt + 5 + i] = std::uint8_t(outside >> (8 * i));
    return exif;
}

// A place where cameras, phones and editors keep a picture of the original: the segments
// (EXIF first) of a file that keeps one there, and what descriptive it keeps beside it.
struct HiddenPicture {
    const char* place;
    std::vector<JpegSegment> segments;
    std::string description;
};

inline std::vector<HiddenPicture> hiddenPictures(int width, int height) {
    const Bytes picture = onePictureJpeg();
    const std::string encoded = base64(picture);
    const JpegSegment exif = ExifBlock(1, width, height).segment();
    // A thumbnail resource: format, size, row bytes, sizes, bits and planes, then the JPEG.
    const Bytes thumbnail = Bytes(28, 0) + picture;
    // The signature, the packet's GUID, its whole length, this chunk's offset, the chunk.
    const std::string chunk = "<x:xmpmeta><GImage:Data>" + encoded + "</GImage:Data>";
    const Bytes extension = bytesOf("http://ns.adobe.com/xmp/extension/") + Bytes{0} +
                            bytesOf(std::string(32, 'A')) + bigEndian(4096, 4) + bigEndian(0, 4) +
                            bytesOf(chunk);
    const Bytes iptc = iptcDataset(2, 120, bytesOf("a caption")) + iptcDataset(2, 202, picture);
    const Bytes resources = photoshopResource(0x0404, iptc) + photoshopResource(0x0409, thumbnail) +
                            photoshopResource(0x040C, thumbnail);
    const std::string thumbnails =
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
        "xmlns:xmpGImg=\"http://ns.adobe.com/xap/1.0/g/img/\" xmp:Rating=\"4\">"
        "<xmp:Thumbnails><rdf:Alt><rdf:li rdf:parseType=\"Resource\">"
        "<xmpGImg:format>JPEG</xmpGImg:format><xmpGImg:image>" +
        encoded + "</xmpGImg:image></rdf:li></rdf:Alt></xmp:Thumbnails></rdf:Description>";
    // The EXIF block of a file with no segment but it, its IFD0 holding the entry.
    const auto exifHolding = [&](ExifEntry entry) {
        return std::vector{ExifBlock(1, width, height, {}, {std::move(entry)}).segment()};
    };
    return {
        {"Photoshop resources", {exif, photoshopSegment({resources})}, "a caption"},
        {"XMP thumbnail", {exif, xmpSegment(thumbnails)}, "xmp:Rating=\"4\""},
        {"portrait and depth images",
         {exif, xmpSegment("<rdf:Description rdf:about=\"\" "
                           "xmlns:GImage=\"http://ns.google.com/photos/1.0/image/\" "
                           "xmlns:GDepth=\"http://ns.google.com/photos/1.0/depthmap/\" "
                           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                           "GImage:Mime=\"image/jpeg\" GImage:Data=\"" +
                           encoded + "\" GDepth:Format=\"RangeInverse\"><GDepth:Data>" + encoded +
                           "</GDepth:Data><dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">"
                           "Portrait</rdf:li></rdf:Alt></dc:title></rdf:Description>")},
         "<rdf:li xml:lang=\"x-default\">Portrait</rdf:li>"},
        {"extended XMP",
         {exif,
          xmpSegment("<rdf:Description rdf:about=\"\" "
                     "xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" "
                     "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\" "
                     "xmpNote:HasExtendedXMP=\"" +
                     std::string(32, 'A') + "\"/>"),
          {0xE1, extension}},
         "xmp:Rating=\"2\""},
        {"maker's note", {exifWithMakerNotePreviews(width, height).segment()}, "Cam01"},
        {"FlashPix",
         {exif, {0xE2, bytesOf(std::string_view("FPXR\0\0\x02", 7)) + picture}},
         "Cam01"},
        {"EXIF's XMP packet", exifHolding({kXmlPacketTag, 1, bytesOf(xmpPacket(thumbnails))}),
         "xmp:Rating=\"4\""},
        {"EXIF's IPTC record", exifHolding({kIptcTag, 4, iptcLongs(iptc)}), "a caption"},
        {"EXIF's Photoshop resources", exifHolding({kPhotoshopTag, 7, resources}), "a caption"},
    };
}

// An RGB profile's header and some body; only the colour space field is read.
inline Bytes rgbProfile() {
    Bytes profile(300);
    for (std::size_t i = 0; i < profile.size(); ++i)
        profile[i] = std::uint8_t(i * 11);
    std::copy_n("RGB ", 4, profile.begin() + 16);
    return profile;
}

// A width x height photograph carrying the segments and, after them, the RGB profile.
inline Bytes photoFile(std::vector<JpegSegment> segments, int width, int height) {
    Bitmap picture(width, height, PixelFormat::Bgr24);
    for (std::size_t i = 0; i < picture.byteSize(); ++i)
        picture.data()[i] = std::uint8_t(i * 7);
    for (JpegSegment& chunk : iccSegments(rgbProfile(), 128))
        segments.push_back(std::move(chunk));
    return withSegments(encodeJpeg(picture, 90), segments);
}

// A saved file holds no picture but its own, and still what describes the photograph: the
// camera, the date taken, the place, the colour profile and the place's own description.
inline void expectNoPictureButTheDescription(const Bytes& saved, const HiddenPicture& hidden) {
    EXPECT_EQ(jpegStarts(saved), 1u);
    EXPECT_FALSE(contains(saved, "/9j/"));
    const JpegMetadata metadata = readJpegMetadata(saved);
    ASSERT_FALSE(metadata.empty());
    const Bytes& exif = metadata.segments.front().data;
    ASSERT_TRUE(contains(exif, std::string_view("Exif\0\0", 6)));
    const Bytes tiff(exif.begin() + 6, exif.end());
    EXPECT_EQ(exifValue(tiff, 0x010F), bytesOf(std::string_view("Maker\0", 6)));
    EXPECT_EQ(exifValue(tiff, 0x0110), bytesOf(std::string_view("Cam01\0", 6)));
    EXPECT_EQ(exifValue(tiff, 0x9003, kExifTag),
              bytesOf(std::string_view("2024:05:06 07:08:09\0", 20)));
    EXPECT_EQ(
        exifValue(tiff, 0x0002, kGpsTag),
        Bytes({35, 0, 0, 0, 1, 0, 0, 0, 39, 0, 0, 0, 1, 0, 0, 0, 0x8D, 0x0B, 0, 0, 100, 0, 0, 0}));
    EXPECT_EQ(iccProfile(metadata), rgbProfile());
    EXPECT_TRUE(contains(saved, hidden.description));
}

} // namespace pix::test
