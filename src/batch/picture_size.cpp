/*
 * Reads a picture's dimensions from its header without decoding it, so that memory can be
 * estimated beforehand. probePictureSize picks the JPEG or BMP reader by the file's extension, and
 * both fetch small blocks through Probe at offsets they work out. Anything odd, such as a wrong
 * signature, a short file or an empty picture, gives no size instead of an error.
 */
#include "batch/picture_size.h"

#include "image/picture_file.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace pix::batch {

namespace {

class Probe {
  public:
    explicit Probe(const std::string& path) : file_(path, std::ios::binary) {}
    bool good() const { return bool(file_); }
    // Bytes at offset into buffer; false when the file is shorter.
    template <std::size_t N> bool read(std::int64_t offset, std::array<unsigned char, N>& buffer) {
        // A read past the end leaves the stream in a failed state, in which later seeks and reads
        // would fail too.
        file_.clear();
        file_.seekg(offset);
        file_.read(reinterpret_cast<char*>(buffer.data()), N);
        return bool(file_);
    }
    std::int64_t size() {
        file_.clear();
        file_.seekg(0, std::ios::end);
        return file_.tellg();
    }

  private:
    std::ifstream file_;
};

unsigned bigEndian16(const unsigned char* p) {
    return unsigned(p[0]) << 8 | p[1];
}

// Four bytes are read as signed and two as unsigned: all bits set gives -1 for four bytes but
// 65535 for two.
std::int64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return bytes == 4 ? std::int32_t(value) : std::int64_t(value);
}

// Walks the marker segments up to the first frame header.
std::optional<PictureSize> jpegSize(Probe& file) {
    std::array<unsigned char, 2> start;
    if (!file.read(0, start) || start[0] != 0xFF || start[1] != 0xD8)
        return std::nullopt;
    std::int64_t at = 2;
    // The limit ends the walk on a damaged file; fill bytes count towards it as well.
    for (int segments = 0; segments < 1000; ++segments) {
        std::array<unsigned char, 9> head; // marker, length, precision, height, width
        if (!file.read(at, head) || head[0] != 0xFF)
            return std::nullopt;
        const unsigned marker = head[1];
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are skipped like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height comes before width in the frame header. The bytes 0B B8 0F A0 from head[5] on
        // mean 3000 high and 4000 wide.
        if (frame)
            return PictureSize{bigEndian16(&head[7]), bigEndian16(&head[5]), 0};
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        // The stored length includes its own two bytes but not the marker's two: a length of 16
        // moves on by 18.
        at += 2 + bigEndian16(&head[2]);
    }
    return std::nullopt;
}

std::optional<PictureSize> bmpSize(Probe& file) {
    std::array<unsigned char, 26> head;
    if (!file.read(0, head) || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    if (littleEndian(&head[14], 4) == 12) // the OS/2 1.x header's 16-bit sizes
        return PictureSize{littleEndian(&head[18], 2), littleEndian(&head[20], 2), 0};
    // A negative height marks a picture stored from the top row down; its size is the absolute
    // value. In 64 bits even the lowest 32-bit value can be negated.
    const std::int64_t height = littleEndian(&head[22], 4);
    return PictureSize{littleEndian(&head[18], 4), height < 0 ? -height : height, 0};
}

} // namespace

std::optional<PictureSize> probePictureSize(const std::string& path) {
    std::error_code error; // a named pipe would block the open
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    Probe file(path);
    if (!file.good())
        return std::nullopt;
    const PictureFileKind kind = kindByExtension(path);
    // The extension alone chooses the reader, so a BMP file named .jpg fails the signature check
    // and gets no size.
    std::optional<PictureSize> size = kind == PictureFileKind::Jpeg  ? jpegSize(file)
                                      : kind == PictureFileKind::Bmp ? bmpSize(file)
                                                                     : std::nullopt;
    if (!size || size->width <= 0 || size->height <= 0)
        return std::nullopt;
    // Both readers leave fileBytes at 0; it is filled in here, once the dimensions are known to be
    // positive.
    size->fileBytes = file.size();
    return size;
}

} // namespace pix::batch
