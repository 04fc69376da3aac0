/*
 * Walks a JPEG's marker segments up to the first scan, sorts them by marker and signature, and
 * holds the useful ones as raw bytes for a later save. The kind is not stored: each step works it
 * out again from the bytes. On a save, segmentsForSave goes through the kinds in a fixed order,
 * has EXIF, XMP and Photoshop content rewritten, and passes ICC chunks and comments through. An
 * ICC profile may span several segments, so it is joined to be judged and split to be written.
 */
#include "image/jpeg_metadata.h"

#include "image/exif_tiff.h"
#include "image/photoshop_resources.h"
#include "image/xmp_packet.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace pix {

namespace {

constexpr std::uint8_t kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED, kComment = 0xFE;
constexpr std::uint8_t kStartOfScan = 0xDA, kEndOfImage = 0xD9;

// The lengths are spelled out because the signatures end in zero bytes, where a string_view made
// from the literal alone would stop.
constexpr std::string_view kExif{"Exif\0\0", 6};
constexpr std::string_view kXmp{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kIcc{"ICC_PROFILE\0", 12};
constexpr std::string_view kIptc{"Photoshop 3.0\0", 14};

bool startsWith(const std::vector<std::uint8_t>& data, std::string_view prefix) {
    return data.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), data.begin(),
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

enum class Kind { Exif, Xmp, Icc, Iptc, Comment, Other };

// A kind that has a signature is returned only when the whole signature is there, so callers may
// cut it off without checking the size again.
Kind kindOf(const JpegSegment& segment) {
    if (segment.marker == kApp1 && startsWith(segment.data, kExif))
        return Kind::Exif;
    // Extended XMP is no kind of ours: phones keep the portrait's original in it.
    if (segment.marker == kApp1 && startsWith(segment.data, kXmp))
        return Kind::Xmp;
    if (segment.marker == kApp2 && startsWith(segment.data, kIcc))
        return Kind::Icc;
    if (segment.marker == kApp13 && startsWith(segment.data, kIptc))
        return Kind::Iptc;
    if (segment.marker == kComment)
        return Kind::Comment;
    return Kind::Other;
}

// Whether an ICC profile's header gives this colour space ("RGB ", "CMYK", "GRAY").
bool describes(std::span<const std::uint8_t> profile, std::string_view space) {
    // The colour space is the four bytes at offset 16, so at least 20 bytes are needed; an empty
    // profile matches no space.
    return profile.size() >= 20 &&
           std::string_view(reinterpret_cast<const char*>(profile.data() + 16), 4) == space;
}

std::span<const std::uint8_t> exifTiff(const JpegSegment& segment) {
    return std::span(segment.data).subspan(kExif.size());
}

// The segment with its content after the signature replaced; nothing when there is none.
template <typename Content>
std::optional<JpegSegment> rewritten(const JpegSegment& segment, std::string_view signature,
                                     const std::optional<Content>& content) {
    // Without content the whole segment goes, rather than a bare signature being written.
    if (!content)
        return std::nullopt;
    JpegSegment result{segment.marker, {signature.begin(), signature.end()}};
    result.data.insert(result.data.end(), content->begin(), content->end());
    return result;
}

std::optional<JpegSegment> segmentForSave(const JpegSegment& segment, Kind kind,
                                          const JpegMetadata& metadata, int width, int height) {
    const bool location = metadata.kept == MetadataKept::All;
    const std::span<const std::uint8_t> data(segment.data);
    switch (kind) {
    case Kind::Exif:
        return rewritten(segment, kExif,
                         exifForSave(exifTiff(segment), width, height,
                                     {.makerNote = !metadata.pixelsChanged, .location = location}));
    case Kind::Xmp: {
        const std::span<const std::uint8_t> packet = data.subspan(kXmp.size());
        return rewritten(
            segment, kXmp,
            xmpForSave({reinterpret_cast<const char*>(packet.data()), packet.size()}, location));
    }
    case Kind::Iptc:
        return rewritten(segment, kIptc,
                         photoshopResourcesForSave(data.subspan(kIptc.size()), location));
    // An ICC chunk keeps its number and count bytes, which stay right because segmentsForSave lets
    // either all the chunks through or none.
    case Kind::Icc:
    case Kind::Comment:
        return segment;
    case Kind::Other:
        break;
    }
    return std::nullopt;
}

} // namespace

JpegMetadata readJpegMetadata(std::span<const std::uint8_t> file) {
    JpegMetadata metadata;
    // Without the start-of-image marker the defaults are returned: no segments, orientation 1, 0
    // components.
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8)
        return metadata;
    std::size_t at = 2;
    bool exifSeen = false;
    // Four bytes are the marker and its length field, the least that a segment needs.
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF)
            break;
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) { // fill byte
            // Moves on by one byte only, as the second 0xFF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            break;
        // The length is big-endian and counts its own two bytes: 00 10 means 16, so 14 bytes of
        // data. Below 2 it is impossible, and the upper check keeps the segment inside the file
        // without the sum overflowing.
        const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || length > file.size() - at - 2)
            break;
        // A frame header (SOF0 to SOF15 but DHT, JPG and DAC): precision, height, width, then
        // the number of components.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the marker and length (4 bytes) come precision (1), height (2) and width (2),
        // which puts the component count at offset 9. A length of 8 is the least that reaches it.
        if (frame && length >= 8)
            metadata.components = file[at + 9];
        JpegSegment segment{marker, {file.begin() + at + 4, file.begin() + at + 2 + length}};
        const Kind kind = kindOf(segment);
        if (kind == Kind::Exif && !exifSeen) {
            // Set even if this block gives no usable orientation, so the first EXIF block alone
            // decides, the same one segmentsForSave keeps.
            exifSeen = true;
            metadata.orientation = exifOrientation(exifTiff(segment));
        }
        // The segment is moved from last, after its kind and orientation have been read from its
        // bytes.
        if (kind != Kind::Other)
            metadata.segments.push_back(std::move(segment));
        at += 2 + length;
    }
    return metadata;
}

std::vector<std::uint8_t> iccProfile(const JpegMetadata& metadata) {
    // Each chunk: the signature, its sequence number (from 1) and the chunk count.
    constexpr std::size_t kHeader = kIcc.size() + 2;
    std::vector<const JpegSegment*> chunks;
    // A chunk with nothing after its two number bytes is passed over; the size test also makes
    // those bytes readable below.
    for (const JpegSegment& segment : metadata.segments)
        if (kindOf(segment) == Kind::Icc && segment.data.size() > kHeader)
            chunks.push_back(&segment);
    if (chunks.empty())
        return {};
    const std::size_t count = chunks.front()->data[kIcc.size() + 1];
    if (count != chunks.size())
        return {};
    std::vector<const JpegSegment*> ordered(count, nullptr);
    for (const JpegSegment* chunk : chunks) {
        const std::size_t number = chunk->data[kIcc.size()];
        // As many chunks as the count, each numbered within 1 to count and none twice, must fill
        // every slot, so the joining loop meets no null. Chunks numbered 1, 2, 2 of 3 give an
        // empty profile.
        if (number < 1 || number > count || ordered[number - 1] ||
            chunk->data[kIcc.size() + 1] != count)
            return {};
        ordered[number - 1] = chunk;
    }
    std::vector<std::uint8_t> profile;
    for (const JpegSegment* chunk : ordered)
        profile.insert(profile.end(), chunk->data.begin() + kHeader, chunk->data.end());
    return profile;
}

std::vector<std::uint8_t> decodedPixelsProfile(const JpegMetadata& metadata) {
    std::vector<std::uint8_t> profile = iccProfile(metadata);
    // Both tests are needed: the component count catches a four-component file with a profile of
    // another space, the header a CMYK profile when the count is not 4.
    if (metadata.components == 4 || describes(profile, "CMYK"))
        profile.clear();
    return profile;
}

JpegMetadata profileMetadata(std::span<const std::uint8_t> profile) {
    // A segment's length field counts itself, the signature and the two numbers.
    constexpr std::size_t kChunkBytes = 0xFFFF - 2 - kIcc.size() - 2;
    // Rounds up: a chunk holds 65519 bytes, so a 70000-byte profile takes 2, the second with 4481
    // bytes.
    const std::size_t count = (profile.size() + kChunkBytes - 1) / kChunkBytes;
    JpegMetadata metadata;
    // The count must fit the single byte it is written in. An empty profile also ends here, as it
    // describes no space.
    if (!describes(profile, "RGB ") || count > 255)
        return metadata;
    for (std::size_t number = 1; number <= count; ++number) {
        JpegSegment chunk{kApp2, {kIcc.begin(), kIcc.end()}};
        chunk.data.push_back(std::uint8_t(number));
        chunk.data.push_back(std::uint8_t(count));
        const std::span<const std::uint8_t> part =
            profile.subspan((number - 1) * kChunkBytes,
                            std::min(kChunkBytes, profile.size() - (number - 1) * kChunkBytes));
        chunk.data.insert(chunk.data.end(), part.begin(), part.end());
        metadata.segments.push_back(std::move(chunk));
    }
    return metadata;
}

void dropIccProfile(JpegMetadata& metadata) {
    std::erase_if(metadata.segments,
                  [](const JpegSegment& segment) { return kindOf(segment) == Kind::Icc; });
}

std::vector<JpegSegment> segmentsForSave(const JpegMetadata& metadata, int width, int height) {
    std::vector<JpegSegment> saved;
    // The save is always in colour: a CMYK or grey profile would misdescribe it, and a profile
    // in pieces that do not fit together describes nothing.
    const bool rgbProfile = describes(iccProfile(metadata), "RGB ");
    bool exifWritten = false;
    // The outer loop over kinds sets the order of the output; within a kind the segments keep
    // their file order.
    for (const Kind kind : {Kind::Exif, Kind::Xmp, Kind::Icc, Kind::Iptc, Kind::Comment}) {
        // The profile is colour, not a description: it goes whenever it fits.
        if (kind == Kind::Icc ? !rgbProfile : metadata.kept == MetadataKept::None)
            continue;
        for (const JpegSegment& segment : metadata.segments) {
            if (kindOf(segment) != kind)
                continue;
            // One EXIF block describes the picture; a second could only contradict it.
            if (kind == Kind::Exif && std::exchange(exifWritten, true))
                continue;
            // An edit may leave nothing to write. If that happens to the first EXIF block, later
            // ones are still skipped, because the flag is already set.
            if (std::optional<JpegSegment> edited =
                    segmentForSave(segment, kind, metadata, width, height))
                saved.push_back(std::move(*edited));
        }
    }
    return saved;
}

} // namespace pix
