#include "base/error.h"
#include "image/bitmap.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/orientation.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <span>
#include <string>

namespace {

// A few bytes of JPEG may legally describe a picture of millions of pixels, which libjpeg
// fills grey after the data runs out, and a corpus soon fills with such claims. Every pixel
// costs instrumented work and fresh pages (coefficients, rows, the bitmap, the CMYK formula)
// while the paths taken are the same at any size. libjpeg works in blocks of up to 16 x 16
// pixels, so a size here is that of the sides rounded up to 16: a picture 8 wide and 60 000
// high costs as much as one of a megapixel. Pictures up to this size open as the viewer
// opens them.
constexpr std::int64_t kMaxOpenedPixels = std::int64_t{1} << 16;
// Larger ones, up to this, are decoded as the preview decodes them, at an eighth of each side;
// beyond it they are skipped, and claims beyond our limit still reach the decoder, which
// refuses them before allocating.
constexpr std::int64_t kMaxPreviewedPixels = std::int64_t{1} << 18;

struct HeaderReader {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};

    HeaderReader() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = [](j_common_ptr common) {
            std::longjmp(static_cast<HeaderReader*>(common->client_data)->failed, 1);
        };
        errors.emit_message = [](j_common_ptr, int) {};
        info.client_data = this;
        jpeg_create_decompress(&info);
    }
};

// What the header claims, read by libjpeg as the decoder reads it.
struct ClaimedSize {
    std::int64_t pixels = 0;
    std::int64_t blocked = 0; // the sides rounded up to 16 (see above)
};

// With one decompressor for every input; zero when libjpeg cannot read the header.
ClaimedSize claimedSize(const std::uint8_t* data, std::size_t size) {
    static HeaderReader reader;
    jpeg_decompress_struct& info = reader.info;
    if (setjmp(reader.failed) != 0) {
        jpeg_abort_decompress(&info);
        return {};
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const auto padded = [](JDIMENSION side) { return (std::int64_t{side} + 15) / 16 * 16; };
    const ClaimedSize claimed{std::int64_t{info.image_width} * info.image_height,
                              padded(info.image_width) * padded(info.image_height)};
    jpeg_abort_decompress(&info);
    return claimed;
}

} // namespace

// Any input must decode or fail with a pix::Error; everything else is a bug. The bytes go
// through what opening a file runs (the metadata, the upright decode that keeps damage) or,
// for a larger picture, what its preview runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ClaimedSize claimed = claimedSize(data, size);
    const bool refused = claimed.pixels > pix::kMaxPixels;
    if (claimed.blocked > kMaxPreviewedPixels && !refused)
        return 0;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const pix::JpegMetadata metadata = pix::readJpegMetadata(bytes);
        std::string damage;
        if (claimed.blocked <= kMaxOpenedPixels || refused)
            pix::decodeJpegUpright(bytes, metadata.orientation, {}, &damage);
        else if (metadata.orientation != 1)
            pix::uprightBitmap(pix::decodeJpegReduced(bytes, 1).bitmap, metadata.orientation);
        else
            pix::decodeJpegReduced(bytes, 1);
    } catch (const pix::Error&) {
    }
    return 0;
}
