#include "image/exif_tiff.h"

#include "image/photoshop_resources.h"
#include "image/xmp_packet.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace pix {

namespace {

enum Tag : std::uint16_t {
    kImageWidth = 0x0100,
    kImageLength = 0x0101,
    kOrientation = 0x0112,
    kXmlPacket = 0x02BC,
    kIptcNaa = 0x83BB,
    kPhotoshopResources = 0x8649,
    kExifDirectory = 0x8769,
    kGpsDirectory = 0x8825,
    kMakerNote = 0x927C,
    kPixelXDimension = 0xA002,
    kPixelYDimension = 0xA003,
    kInteroperabilityDirectory = 0xA005,
};
enum Type : std::uint16_t { kShort = 3, kLong = 4, kDirectory = 13 };

// The bytes of one value of each type, 1 (BYTE) to 13 (IFD); 0 for a type not known.
constexpr std::uint8_t kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

constexpr std::size_t kEntryBytes = 12;

using Directory = std::pair<std::size_t, int>; // first entry's offset, entry count

// The block with its byte order. Readers check a range with holds (or directory) first.
class TiffBlock {
  public:
    explicit TiffBlock(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // False unless the block opens with a TIFF header.
    bool readHeader() {
        if (bytes_.size() < 8)
            return false;
        if (bytes_[0] == 'I' && bytes_[1] == 'I')
            little_ = true;
        else if (bytes_[0] == 'M' && bytes_[1] == 'M')
            little_ = false;
        else
            return false;
        return get16(2) == 42;
    }

    bool holds(std::size_t at, std::size_t size) const {
        return at <= bytes_.size() && size <= bytes_.size() - at;
    }
    std::uint16_t get16(std::size_t at) const {
        const unsigned a = bytes_[at], b = bytes_[at + 1];
        return std::uint16_t(little_ ? a | b << 8 : a << 8 | b);
    }
    std::uint32_t get32(std::size_t at) const {
        const std::uint32_t high = get16(at + (little_ ? 2 : 0));
        const std::uint32_t low = get16(at + (little_ ? 0 : 2));
        return high << 16 | low;
    }
    std::span<const std::uint8_t> bytes(std::size_t at, std::size_t size) const {
        return bytes_.subspan(at, size);
    }
    std::size_t size() const { return bytes_.size(); }
    bool littleEndian() const { return little_; }

    // The offset of the directory's first entry and its entry count, when the whole
    // directory (count, entries, next offset) lies inside the block.
    std::optional<Directory> directory(std::uint32_t at) const {
        if (at == 0 || !holds(at, 2))
            return std::nullopt;
        const int count = get16(at);
        if (!holds(at + 2, count * kEntryBytes + 4))
            return std::nullopt;
        return Directory{std::size_t(at) + 2, count};
    }

    // The offset of the entry with this tag in a directory, if it has a single value of a
    // type in the inline value field.
    std::optional<std::size_t> entry(Directory dir, std::uint16_t tag) const {
        for (int i = 0; i < dir.second; ++i) {
            const std::size_t at = dir.first + i * kEntryBytes;
            if (get16(at) == tag && get32(at + 4) == 1)
                return at;
        }
        return std::nullopt;
    }
    // The entry's value, SHORT or LONG (or a directory offset).
    std::optional<std::uint32_t> value(std::size_t entryAt) const {
        const std::uint16_t type = get16(entryAt + 2);
        if (type == kShort)
            return get16(entryAt + 8);
        if (type == kLong || type == kDirectory)
            return get32(entryAt + 8);
        return std::nullopt;
    }
    // The offset just after a directory's entries, where the next directory's offset sits.
    static std::size_t nextLink(Directory dir) { return dir.first + dir.second * kEntryBytes; }

  private:
    std::span<const std::uint8_t> bytes_;
    bool little_ = true;
};

// Writes into the copy a TiffBlock reads, in the block's byte order.
class TiffWriter {
  public:
    TiffWriter(std::vector<std::uint8_t>& bytes, const TiffBlock& block)
        : bytes_(bytes), block_(block) {}

    void put16(std::size_t at, std::uint16_t value) {
        const bool little = block_.littleEndian();
        bytes_[at + (little ? 0 : 1)] = std::uint8_t(value);
        bytes_[at + (little ? 1 : 0)] = std::uint8_t(value >> 8);
    }
    void put32(std::size_t at, std::uint32_t value) {
        const bool little = block_.littleEndian();
        put16(at + (little ? 0 : 2), std::uint16_t(value));
        put16(at + (little ? 2 : 0), std::uint16_t(value >> 16));
    }
    void putBytes(std::size_t at, std::span<const std::uint8_t> value) {
        std::copy(value.begin(), value.end(), bytes_.begin() + std::ptrdiff_t(at));
    }
    // A single SHORT or LONG value of a tag the directory has; other tags are left alone.
    void setTag(Directory dir, std::uint16_t tag, std::uint32_t value) {
        const std::optional<std::size_t> at = block_.entry(dir, tag);
        if (!at)
            return;
        if (block_.get16(*at + 2) == kShort)
            put16(*at + 8, std::uint16_t(std::min<std::uint32_t>(value, 0xFFFF)));
        else if (block_.get16(*at + 2) == kLong)
            put32(*at + 8, value);
    }
    // Takes every entry with this tag out of the directory: the later entries and the next
    // directory's offset move up one place. Returns the directory as it is now.
    Directory removeTag(Directory dir, std::uint16_t tag) {
        for (int i = 0; i < dir.second;) {
            const std::size_t at = dir.first + std::size_t(i) * kEntryBytes;
            if (block_.get16(at) != tag) {
                ++i;
                continue;
            }
            const auto entry = bytes_.begin() + std::ptrdiff_t(at);
            const auto end = bytes_.begin() + std::ptrdiff_t(TiffBlock::nextLink(dir) + 4);
            std::copy(entry + kEntryBytes, end, entry);
            --dir.second;
            put16(dir.first - 2, std::uint16_t(dir.second));
        }
        return dir;
    }

  private:
    std::vector<std::uint8_t>& bytes_;
    const TiffBlock& block_;
};

std::optional<std::uint32_t> tagValue(const TiffBlock& block, Directory dir, std::uint16_t tag) {
    const std::optional<std::size_t> at = block.entry(dir, tag);
    return at ? block.value(*at) : std::nullopt;
}

// Where an entry's values lie and how many bytes they take, when they lie in the block and
// their type is known.
std::optional<std::pair<std::size_t, std::size_t>> valueBytes(const TiffBlock& block,
                                                              std::size_t entryAt) {
    const std::uint16_t type = block.get16(entryAt + 2);
    const std::uint64_t size = std::uint64_t(type < std::size(kTypeBytes) ? kTypeBytes[type] : 0) *
                               block.get32(entryAt + 4);
    if (size == 0)
        return std::nullopt;
    if (size <= 4)
        return std::pair{entryAt + 8, std::size_t(size)};
    const std::uint32_t offset = block.get32(entryAt + 8);
    if (size > block.size() || !block.holds(offset, std::size_t(size)))
        return std::nullopt;
    return std::pair{std::size_t(offset), std::size_t(size)};
}

// Marks the bytes a directory reaches: its count, entries and next offset, and each value
// stored outside its entry that lies in the block.
void markReached(const TiffBlock& block, Directory dir, std::vector<bool>& reached) {
    const auto mark = [&](std::size_t from, std::size_t size) {
        std::fill_n(reached.begin() + std::ptrdiff_t(from), size, true);
    };
    mark(dir.first - 2, TiffBlock::nextLink(dir) + 4 - (dir.first - 2));
    for (int i = 0; i < dir.second; ++i)
        if (const auto value = valueBytes(block, dir.first + std::size_t(i) * kEntryBytes))
            mark(value->first, value->second);
}

// A value that is a container of its own, cleaned as a save cleans the segment of its kind.
// Nothing when it cannot be read or nothing of it is left.
std::optional<std::vector<std::uint8_t>>
containerForSave(std::uint16_t tag, std::span<const std::uint8_t> value, bool keepLocation) {
    std::optional<std::vector<std::uint8_t>> cleaned;
    if (tag == kXmlPacket) {
        if (const std::optional<std::string> packet = xmpForSave(
                {reinterpret_cast<const char*>(value.data()), value.size()}, keepLocation))
            cleaned.emplace(packet->begin(), packet->end());
    } else if (tag == kIptcNaa) {
        cleaned = iptcForSave(value, keepLocation);
    } else {
        cleaned = photoshopResourcesForSave(value, keepLocation);
    }
    if (cleaned && cleaned->empty())
        return std::nullopt;
    return cleaned;
}

// Cleans the XMP packet, IPTC record and Photoshop resources a directory's entries hold,
// which may hold pictures of their own. A cleaned value goes where the old one was, padded
// with zeros to whole values, and its count shrinks (what lies after it is no longer reached);
// a tag with a value that cannot be cleaned, or would grow, is taken out. Returns the
// directory as it is now.
Directory cleanContainers(const TiffBlock& block, TiffWriter& writer, Directory dir,
                          bool keepLocation) {
    for (const std::uint16_t tag : {kXmlPacket, kIptcNaa, kPhotoshopResources}) {
        for (int i = 0; i < dir.second; ++i) {
            const std::size_t entryAt = dir.first + std::size_t(i) * kEntryBytes;
            if (block.get16(entryAt) != tag)
                continue;
            const auto value = valueBytes(block, entryAt);
            const std::optional<std::vector<std::uint8_t>> cleaned =
                value
                    ? containerForSave(tag, block.bytes(value->first, value->second), keepLocation)
                    : std::nullopt;
            if (!cleaned || cleaned->size() > value->second) {
                dir = writer.removeTag(dir, tag);
                break;
            }
            const std::span<const std::uint8_t> old = block.bytes(value->first, value->second);
            if (std::equal(cleaned->begin(), cleaned->end(), old.begin(), old.end()))
                continue;
            const std::size_t unit = kTypeBytes[block.get16(entryAt + 2)];
            const std::size_t count = (cleaned->size() + unit - 1) / unit;
            std::vector<std::uint8_t> padded(std::max<std::size_t>(count * unit, 4));
            std::copy(cleaned->begin(), cleaned->end(), padded.begin());
            // A value of four bytes or fewer sits in the entry itself.
            if (count * unit <= 4)
                writer.putBytes(entryAt + 8, padded);
            else
                writer.putBytes(value->first, std::span(padded).first(count * unit));
            writer.put32(entryAt + 4, std::uint32_t(count));
        }
    }
    return dir;
}

} // namespace

int exifOrientation(std::span<const std::uint8_t> tiff) {
    TiffBlock block(tiff);
    if (!block.readHeader())
        return 1;
    const auto ifd0 = block.directory(block.get32(4));
    if (!ifd0)
        return 1;
    const std::optional<std::uint32_t> value = tagValue(block, *ifd0, kOrientation);
    return value && *value >= 1 && *value <= 8 ? int(*value) : 1;
}

std::optional<std::vector<std::uint8_t>> exifForSave(std::span<const std::uint8_t> tiff, int width,
                                                     int height, ExifKept kept) {
    std::vector<std::uint8_t> copy(tiff.begin(), tiff.end());
    TiffBlock block(copy);
    if (!block.readHeader())
        return std::nullopt;
    auto ifd0 = block.directory(block.get32(4));
    if (!ifd0)
        return std::nullopt;
    TiffWriter writer(copy, block);
    writer.setTag(*ifd0, kOrientation, 1);
    writer.setTag(*ifd0, kImageWidth, std::uint32_t(width));
    writer.setTag(*ifd0, kImageLength, std::uint32_t(height));
    std::optional<Directory> exif;
    if (const std::optional<std::uint32_t> exifAt = tagValue(block, *ifd0, kExifDirectory)) {
        // A sub-directory that cannot be read may hold the old size: nothing false goes out.
        exif = block.directory(*exifAt);
        if (!exif)
            return std::nullopt;
        writer.setTag(*exif, kPixelXDimension, std::uint32_t(width));
        writer.setTag(*exif, kPixelYDimension, std::uint32_t(height));
        if (!kept.makerNote)
            exif = writer.removeTag(*exif, kMakerNote);
    }
    if (!kept.makerNote)
        ifd0 = writer.removeTag(*ifd0, kMakerNote);
    if (!kept.location)
        ifd0 = writer.removeTag(*ifd0, kGpsDirectory);
    ifd0 = cleanContainers(block, writer, *ifd0, kept.location);
    if (exif)
        exif = cleanContainers(block, writer, *exif, kept.location);
    // The thumbnail's directory is the next one.
    writer.put32(TiffBlock::nextLink(*ifd0), 0);

    std::vector<bool> reached(copy.size());
    std::fill_n(reached.begin(), 8, true); // the header
    markReached(block, *ifd0, reached);
    if (exif) {
        markReached(block, *exif, reached);
        if (const auto interopAt = tagValue(block, *exif, kInteroperabilityDirectory))
            if (const auto interop = block.directory(*interopAt))
                markReached(block, *interop, reached);
    }
    if (const auto gpsAt = tagValue(block, *ifd0, kGpsDirectory))
        if (const auto gps = block.directory(*gpsAt))
            markReached(block, *gps, reached);
    std::size_t end = 0;
    for (std::size_t at = 0; at < copy.size(); ++at) {
        if (reached[at])
            end = at + 1;
        else
            copy[at] = 0;
    }
    copy.resize(end);
    return copy;
}

} // namespace pix
