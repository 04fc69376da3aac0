#include "image/jpeg_metadata.h"

#include "image/exif_tiff.h"

#include <algorithm>
#include <string_view>

namespace pix {

namespace {

constexpr std::uint8_t kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED, kComment = 0xFE;
constexpr std::uint8_t kStartOfScan = 0xDA, kEndOfImage = 0xD9;

constexpr std::string_view kExif{"Exif\0\0", 6};
constexpr std::string_view kXmp{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kXmpExtension{"http://ns.adobe.com/xmp/extension/\0", 35};
constexpr std::string_view kIcc{"ICC_PROFILE\0", 12};
constexpr std::string_view kIptc{"Photoshop 3.0\0", 14};

bool startsWith(const std::vector<std::uint8_t>& data, std::string_view prefix) {
    return data.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), data.begin(),
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

enum class Kind { Exif, Xmp, Icc, Iptc, Comment, Other };

Kind kindOf(const JpegSegment& segment) {
    if (segment.marker == kApp1 && startsWith(segment.data, kExif))
        return Kind::Exif;
    if (segment.marker == kApp1 &&
        (startsWith(segment.data, kXmp) || startsWith(segment.data, kXmpExtension)))
        return Kind::Xmp;
    if (segment.marker == kApp2 && startsWith(segment.data, kIcc))
        return Kind::Icc;
    if (segment.marker == kApp13 && startsWith(segment.data, kIptc))
        return Kind::Iptc;
    if (segment.marker == kComment)
        return Kind::Comment;
    return Kind::Other;
}

std::span<const std::uint8_t> exifTiff(const JpegSegment& segment) {
    return std::span(segment.data).subspan(kExif.size());
}

// XMP may repeat the orientation as tiff:Orientation="6" or <tiff:Orientation>6<: made 1 in
// place, as in the EXIF block. The packet's other properties are kept as they are.
JpegSegment xmpForSave(JpegSegment xmp) {
    constexpr std::string_view name = "tiff:Orientation";
    std::vector<std::uint8_t>& data = xmp.data;
    auto at = data.begin();
    while ((at = std::search(at, data.end(), name.begin(), name.end())) != data.end()) {
        at += std::ptrdiff_t(name.size());
        auto value = at;
        if (value != data.end() && *value == '>')
            ++value;
        else if (data.end() - value >= 2 && value[0] == '=' && value[1] == '"')
            value += 2;
        else
            continue;
        if (data.end() - value >= 2 && *value >= '2' && *value <= '8' &&
            (value[1] == '"' || value[1] == '<'))
            *value = '1';
    }
    return xmp;
}

} // namespace

JpegMetadata readJpegMetadata(std::span<const std::uint8_t> file) {
    JpegMetadata metadata;
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8)
        return metadata;
    std::size_t at = 2;
    bool exifSeen = false;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF)
            break;
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            break;
        const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || length > file.size() - at - 2)
            break;
        JpegSegment segment{marker, {file.begin() + at + 4, file.begin() + at + 2 + length}};
        const Kind kind = kindOf(segment);
        if (kind == Kind::Exif && !exifSeen) {
            exifSeen = true;
            metadata.orientation = exifOrientation(exifTiff(segment));
        }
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

bool hasCmykProfile(const JpegMetadata& metadata) {
    const std::vector<std::uint8_t> profile = iccProfile(metadata);
    return profile.size() >= 20 &&
           std::string_view(reinterpret_cast<const char*>(profile.data() + 16), 4) == "CMYK";
}

void dropIccProfile(JpegMetadata& metadata) {
    std::erase_if(metadata.segments,
                  [](const JpegSegment& segment) { return kindOf(segment) == Kind::Icc; });
}

std::vector<JpegSegment> segmentsForSave(const JpegMetadata& metadata, int width, int height) {
    std::vector<JpegSegment> saved;
    // The save is always in colour: a CMYK or grey profile would misdescribe it, and a profile
    // in pieces that do not fit together describes nothing.
    const std::vector<std::uint8_t> profile = iccProfile(metadata);
    const bool rgbProfile =
        profile.size() >= 20 &&
        std::string_view(reinterpret_cast<const char*>(profile.data() + 16), 4) == "RGB ";
    bool exifWritten = false;
    for (const Kind kind : {Kind::Exif, Kind::Xmp, Kind::Icc, Kind::Iptc, Kind::Comment}) {
        for (const JpegSegment& segment : metadata.segments) {
            if (kindOf(segment) != kind || (kind == Kind::Icc && !rgbProfile))
                continue;
            if (kind != Kind::Exif) {
                saved.push_back(kind == Kind::Xmp ? xmpForSave(segment) : segment);
                continue;
            }
            // One EXIF block describes the picture; a second could only contradict it.
            if (exifWritten)
                continue;
            exifWritten = true;
            if (auto tiff = exifForSave(exifTiff(segment), width, height)) {
                JpegSegment edited{kApp1, {kExif.begin(), kExif.end()}};
                edited.data.insert(edited.data.end(), tiff->begin(), tiff->end());
                saved.push_back(std::move(edited));
            }
        }
    }
    return saved;
}

} // namespace pix
