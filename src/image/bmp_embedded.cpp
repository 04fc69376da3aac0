/*
 * Decodes a JPEG or PNG stream stored inside a BMP. The stream is viewed from the layout's pixel
 * offset to the end of the data and handed to the decoder its compression names. The picture's
 * size must equal the BMP header's, and is compared before the pixels are decoded wherever it can
 * be had that early. Errors from either path are rethrown with the inner format named.
 */
#include "image/bmp_embedded.h"

#include "base/error.h"
#include "base/text.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_errors.h"
#include "image/png_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace pix {
namespace {

using Bytes = std::span<const std::uint8_t>;

struct Size {
    std::int64_t width = 0, height = 0;
};

void checkSize(Size size, const BmpLayout& layout) {
    if (size.width != layout.width || size.height != layout.height)
        throw Error("大きさ " + intToStr(size.width) + "×" + intToStr(size.height) +
                    " が BMP のヘッダーの " + intToStr(layout.width) + "×" +
                    intToStr(layout.height) + " と違います");
}

// The size in the JPEG header, read without decoding; nothing when the header is unreadable,
// which decoding then reports.
std::optional<Size> jpegHeaderSize(Bytes stream) {
    // Lives outside the guarded call, so the destructor frees the decompressor whether or not the
    // header could be read. The zeroed info lets jpeg_destroy_decompress run even if creation
    // failed early.
    struct Reader {
        jpeg_decompress_struct info{};
        JpegErrors errors;
        // libjpeg reports failures through info.err, even those of jpeg_create_decompress, so it
        // is set first.
        Reader() { info.err = errors.install(); }
        ~Reader() { jpeg_destroy_decompress(&info); }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
    } reader;
    const bool read = runGuarded(reader.errors, [&] {
        jpeg_create_decompress(&reader.info);
        jpeg_mem_src(&reader.info, stream.data(), static_cast<unsigned long>(stream.size()));
        jpeg_read_header(&reader.info, TRUE);
    });
    if (!read)
        return std::nullopt;
    return Size{reader.info.image_width, reader.info.image_height};
}

Bitmap decodeJpegStream(Bytes stream, const BmpLayout& layout) {
    if (const std::optional<Size> size = jpegHeaderSize(stream))
        checkSize(*size, layout);
    Bitmap bitmap = decodeJpeg(stream);
    // Checked again on the decoded bitmap, since an unreadable header skips the first check.
    checkSize({bitmap.width(), bitmap.height()}, layout);
    return bitmap;
}

Bitmap decodePngStream(Bytes stream, const BmpLayout& layout) {
    PngReader reader(stream);
    checkSize({reader.width(), reader.height()}, layout);
    return reader.read();
}

} // namespace

Bitmap decodeBmpEmbedded(const BmpBytes& bytes, const BmpLayout& layout) {
    // The stream runs to the end of the file; both formats end themselves and ignore the rest.
    const std::uint64_t streamBytes = bytes.size() - layout.pixelOffset;
    // For a file, stream points into scratch, so scratch must stay unchanged until decoding ends.
    std::vector<std::uint8_t> scratch;
    const Bytes stream = bytes.view(layout.pixelOffset, std::size_t(streamBytes), scratch);
    const bool jpeg = layout.compression == BmpCompression::Jpeg;
    try {
        return jpeg ? decodeJpegStream(stream, layout) : decodePngStream(stream, layout);
    } catch (const Error& error) {
        throw Error(std::string("BMP の中の ") + (jpeg ? "JPEG" : "PNG") +
                    " を読めません: " + error.what());
    }
}

} // namespace pix
