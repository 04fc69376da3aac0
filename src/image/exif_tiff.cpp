#include "image/exif_tiff.h"

#include <algorithm>

namespace pix {

namespace {

enum Tag : std::uint16_t {
    kImageWidth = 0x0100,
    kImageLength = 0x0101,
    kStripOffsets = 0x0111,
    kOrientation = 0x0112,
    kStripByteCounts = 0x0117,
    kThumbnailOffset = 0x0201,
    kThumbnailLength = 0x0202,
    kExifDirectory = 0x8769,
    kPixelXDimension = 0xA002,
    kPixelYDimension = 0xA003,
};
enum Type : std::uint16_t { kShort = 3, kLong = 4, kDirectory = 13 };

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
    // Clears the bytes a directory's offset and length tags point at, when they lie in the
    // block; returns where they start when they end the block, else the block's size.
    std::size_t clearData(Directory dir, std::uint16_t offsetTag, std::uint16_t lengthTag);

  private:
    std::vector<std::uint8_t>& bytes_;
    const TiffBlock& block_;
};

std::optional<std::uint32_t> tagValue(const TiffBlock& block, Directory dir, std::uint16_t tag) {
    const std::optional<std::size_t> at = block.entry(dir, tag);
    return at ? block.value(*at) : std::nullopt;
}

std::size_t TiffWriter::clearData(Directory dir, std::uint16_t offsetTag, std::uint16_t lengthTag) {
    const std::optional<std::uint32_t> at = tagValue(block_, dir, offsetTag);
    const std::optional<std::uint32_t> size = tagValue(block_, dir, lengthTag);
    if (!at || !size || !block_.holds(*at, *size))
        return bytes_.size();
    std::fill_n(bytes_.begin() + *at, *size, std::uint8_t{0});
    return *at + *size == bytes_.size() ? *at : bytes_.size();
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
                                                     int height) {
    std::vector<std::uint8_t> copy(tiff.begin(), tiff.end());
    TiffBlock block(copy);
    if (!block.readHeader())
        return std::nullopt;
    const auto ifd0 = block.directory(block.get32(4));
    if (!ifd0)
        return std::nullopt;
    TiffWriter writer(copy, block);
    writer.setTag(*ifd0, kOrientation, 1);
    writer.setTag(*ifd0, kImageWidth, std::uint32_t(width));
    writer.setTag(*ifd0, kImageLength, std::uint32_t(height));
    if (const std::optional<std::uint32_t> exifAt = tagValue(block, *ifd0, kExifDirectory)) {
        // A sub-directory that cannot be read may hold the old size: nothing false goes out.
        const auto exif = block.directory(*exifAt);
        if (!exif)
            return std::nullopt;
        writer.setTag(*exif, kPixelXDimension, std::uint32_t(width));
        writer.setTag(*exif, kPixelYDimension, std::uint32_t(height));
    }
    const std::size_t link = TiffBlock::nextLink(*ifd0);
    std::size_t end = copy.size();
    if (const auto ifd1 = block.directory(block.get32(link))) {
        end = std::min(writer.clearData(*ifd1, kThumbnailOffset, kThumbnailLength),
                       writer.clearData(*ifd1, kStripOffsets, kStripByteCounts));
    }
    writer.put32(link, 0);
    copy.resize(std::max<std::size_t>(end, link + 4));
    return copy;
}

} // namespace pix
