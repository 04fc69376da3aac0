#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/bmp_layout.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A picture within our limit can still be hundreds of megapixels, and a few bytes of run
// lengths or of an embedded JPEG or PNG stream may legally describe one. Decoding it takes
// seconds under the sanitizers and only slows the search, so such headers are skipped;
// claims beyond the limit still reach the decoder, which refuses them before allocating.
constexpr std::int64_t kMaxFuzzedPixels = std::int64_t{1} << 22;

bool isSlowButAcceptedSize(const std::vector<std::uint8_t>& file) {
    try {
        const pix::BmpLayout layout = pix::readBmpLayout(file);
        return std::int64_t{layout.width} * layout.height > kMaxFuzzedPixels;
    } catch (const pix::Error&) {
        return false;
    }
}

std::uint32_t readU32(const std::uint8_t* at, bool bigEndian) {
    return bigEndian ? std::uint32_t(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3]
                     : std::uint32_t(at[3]) << 24 | at[2] << 16 | at[1] << 8 | at[0];
}

// A mutated PNG chunk almost always fails its checksum, so libpng would see little beyond the
// first one. The checksums of a PNG that starts at the pixel data offset are set right, so
// that mutations reach its header, palette and image data.
void fixPngChecksums(std::vector<std::uint8_t>& file) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 14)
        return;
    std::size_t at = readU32(file.data() + 10, false);
    if (at > file.size() || file.size() - at < 8 || std::memcmp(&file[at], signature, 8) != 0)
        return;
    for (at += 8; file.size() - at >= 12;) {
        const std::uint32_t length = readU32(&file[at], true);
        if (length > file.size() - at - 12)
            return;
        const std::uint32_t crc = std::uint32_t(crc32(0, &file[at + 4], length + 4));
        for (int i = 0; i < 4; ++i)
            file[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

} // namespace

// Any input must decode or fail with a pix::Error; everything else is a bug.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    fixPngChecksums(file);
    if (isSlowButAcceptedSize(file))
        return 0;
    try {
        pix::decodeBmp(file);
    } catch (const pix::Error&) {
    }
    return 0;
}
