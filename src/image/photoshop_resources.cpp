#include "image/photoshop_resources.h"

#include <algorithm>
#include <string_view>

namespace pix {

namespace {

enum Resource : std::uint16_t {
    kResolution = 0x03ED,
    kCaption = 0x03F0,
    kPrintFlags = 0x03F3,
    kIptc = 0x0404,
    kCopyrightFlag = 0x040A,
    kUrl = 0x040B,
    kGlobalAngle = 0x040D,
    kDocumentIds = 0x0414,
    kGlobalAltitude = 0x0419,
    kUrlList = 0x041E,
    kVersion = 0x0421,
    kIptcDigest = 0x0425,
    kPrintScale = 0x0426,
    kPixelAspectRatio = 0x0428,
    kPrintFlagsInfo = 0x2710,
};

// Known to describe the picture without holding any of its pixels. Everything else (the
// thumbnails 0x0409 and 0x040C, paths, layers, plug-in data, EXIF and XMP copies) is left out.
constexpr std::uint16_t kDescriptive[] = {
    kResolution,  kCaption,          kPrintFlags,     kIptc,    kCopyrightFlag, kUrl,
    kGlobalAngle, kDocumentIds,      kGlobalAltitude, kUrlList, kVersion,       kIptcDigest,
    kPrintScale,  kPixelAspectRatio, kPrintFlagsInfo,
};

// IPTC datasets of the application record that hold pictures (the preview's format, version
// and data) or name a place.
constexpr std::uint8_t kEnvelopeRecord = 1, kApplicationRecord = 2;
constexpr std::uint8_t kFirstPreviewDataset = 200, kLastPreviewDataset = 202;
constexpr std::uint8_t kPlaceDatasets[] = {
    26,  // content location code
    27,  // content location name
    90,  // city
    92,  // sub-location
    95,  // province or state
    100, // country code
    101, // country
};

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

bool keptDataset(std::uint8_t record, std::uint8_t dataset, bool keepLocation) {
    if (record == kEnvelopeRecord)
        return true;
    if (record != kApplicationRecord ||
        (dataset >= kFirstPreviewDataset && dataset <= kLastPreviewDataset))
        return false;
    return keepLocation || std::find(std::begin(kPlaceDatasets), std::end(kPlaceDatasets),
                                     dataset) == std::end(kPlaceDatasets);
}

struct ResourceBlock {
    std::uint16_t id;
    std::span<const std::uint8_t> name; // the length byte and the text, padded to even
    std::span<const std::uint8_t> data;
};

// "8BIM", the id, the name, the data's size (4 bytes) and the data, padded to even.
std::vector<ResourceBlock> readResources(std::span<const std::uint8_t> resources) {
    constexpr std::string_view kSignature = "8BIM";
    std::vector<ResourceBlock> blocks;
    std::size_t at = 0;
    while (resources.size() - at >= 12 &&
           std::equal(kSignature.begin(), kSignature.end(), resources.begin() + std::ptrdiff_t(at),
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; })) {
        const std::size_t nameSize = (std::size_t(resources[at + 6]) + 2) & ~std::size_t(1);
        const std::size_t header = 6 + nameSize + 4;
        if (resources.size() - at < header)
            break;
        const std::size_t size = bigEndian(resources, at + header - 4, 4);
        if (resources.size() - at - header < size)
            break;
        blocks.push_back({std::uint16_t(bigEndian(resources, at + 4, 2)),
                          resources.subspan(at + 6, nameSize),
                          resources.subspan(at + header, size)});
        at = std::min(at + header + size + (size & 1), resources.size());
    }
    return blocks;
}

} // namespace

// Each dataset is kept whole: tag 0x1C, record, dataset, a 2-byte size or, when its top bit
// is set, the count of the size bytes that follow.
std::vector<std::uint8_t> iptcForSave(std::span<const std::uint8_t> record, bool keepLocation) {
    std::vector<std::uint8_t> kept;
    std::size_t at = 0;
    while (record.size() - at >= 5 && record[at] == 0x1C) {
        std::size_t header = 5;
        std::size_t length = bigEndian(record, at + 3, 2);
        if (length & 0x8000) {
            const std::size_t sizeBytes = length & 0x7FFF;
            if (sizeBytes == 0 || sizeBytes > 4 || record.size() - at - header < sizeBytes)
                break;
            length = bigEndian(record, at + header, sizeBytes);
            header += sizeBytes;
        }
        if (record.size() - at - header < length)
            break;
        const std::size_t end = at + header + length;
        if (keptDataset(record[at + 1], record[at + 2], keepLocation))
            kept.insert(kept.end(), record.begin() + std::ptrdiff_t(at),
                        record.begin() + std::ptrdiff_t(end));
        at = end;
    }
    // Zeros after the last dataset are padding; anything else is left out with the damage.
    const std::span<const std::uint8_t> rest = record.subspan(at);
    if (std::all_of(rest.begin(), rest.end(), [](std::uint8_t b) { return b == 0; }))
        kept.insert(kept.end(), rest.begin(), rest.end());
    return kept;
}

std::optional<std::vector<std::uint8_t>>
photoshopResourcesForSave(std::span<const std::uint8_t> resources, bool keepLocation) {
    const std::vector<ResourceBlock> blocks = readResources(resources);
    std::vector<std::optional<std::vector<std::uint8_t>>> data(blocks.size());
    // The digest is of the IPTC record as it was: false once a dataset is left out.
    bool iptcChanged = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ResourceBlock& block = blocks[i];
        if (std::find(std::begin(kDescriptive), std::end(kDescriptive), block.id) ==
            std::end(kDescriptive))
            continue;
        data[i].emplace(block.data.begin(), block.data.end());
        if (block.id != kIptc)
            continue;
        std::vector<std::uint8_t> iptc = iptcForSave(block.data, keepLocation);
        iptcChanged |= !std::equal(iptc.begin(), iptc.end(), block.data.begin(), block.data.end());
        // A record with no dataset left says nothing.
        data[i] = iptc.empty() ? std::nullopt : std::optional(std::move(iptc));
    }
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ResourceBlock& block = blocks[i];
        if (!data[i] || (block.id == kIptcDigest && iptcChanged))
            continue;
        out.insert(out.end(), {'8', 'B', 'I', 'M'});
        appendBigEndian(out, block.id, 2);
        out.insert(out.end(), block.name.begin(), block.name.end());
        appendBigEndian(out, std::uint32_t(data[i]->size()), 4);
        out.insert(out.end(), data[i]->begin(), data[i]->end());
        if (data[i]->size() % 2)
            out.push_back(0);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

} // namespace pix
