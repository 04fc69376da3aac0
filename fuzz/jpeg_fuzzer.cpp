#include "base/error.h"
#include "image/bitmap.h"
#include "image/jpeg_codec.h"

#include <cstddef>
#include <cstdint>
#include <turbojpeg.h>

namespace {

// A picture within our limit can still be hundreds of megapixels, and a few bytes of
// arithmetic-coded or progressive data may legally describe one. Decoding it takes seconds
// and only slows the search, so such headers are skipped; claims beyond the limit still
// reach the decoder, which refuses them before allocating.
constexpr std::int64_t kMaxFuzzedPixels = std::int64_t{1} << 22;

bool isSlowButAcceptedSize(const std::uint8_t* data, std::size_t size) {
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    const bool read = tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &width,
                                          &height, &subsampling, &colourSpace) == 0;
    tjDestroy(handle);
    const std::int64_t pixels = std::int64_t(width) * height;
    return read && pixels > kMaxFuzzedPixels && pixels <= pix::kMaxPixels;
}

} // namespace

// Any input must decode or fail with a pix::Error; everything else is a bug.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (isSlowButAcceptedSize(data, size))
        return 0;
    try {
        pix::decodeJpeg({data, size});
    } catch (const pix::Error&) {
    }
    return 0;
}
