#include "base/error.h"
#include "image/bitmap.h"
#include "image/jpeg_codec.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

namespace {

// A picture within our limit can still be hundreds of megapixels, and a few bytes of
// arithmetic-coded or progressive data may legally describe one. Decoding it takes seconds
// and only slows the search, so such headers are skipped; claims beyond the limit still
// reach the decoder, which refuses them before allocating.
constexpr std::int64_t kMaxFuzzedPixels = std::int64_t{1} << 22;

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

// The size the header claims, read by libjpeg as the decoder reads it, with one decompressor
// for every input. TurboJPEG's header call refused the headers it could not sort into its own
// subsamplings, and those went on to a whole decode at any size: three inputs in a corpus of
// 324 (93 and 266 megapixels) took most of the time.
bool isSlowButAcceptedSize(const std::uint8_t* data, std::size_t size) {
    static HeaderReader reader;
    jpeg_decompress_struct& info = reader.info;
    if (setjmp(reader.failed) != 0) {
        jpeg_abort_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const std::int64_t pixels = std::int64_t(info.image_width) * info.image_height;
    jpeg_abort_decompress(&info);
    return pixels > kMaxFuzzedPixels && pixels <= pix::kMaxPixels;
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
