/*
 * Decodes a PNG held in memory through libpng's simplified API, with image_ carrying the state
 * from the constructor to read(). The caller's bytes must outlive read(), which can succeed only
 * once because finishing frees that state.
 */
#include "image/png_reader.h"

#include "base/error.h"

#include <string>

namespace pix {
namespace {

[[noreturn]] void throwDamaged(const png_image& image) {
    throw Error(std::string("PNG のデータが壊れています (") + image.message + ")");
}

} // namespace

PngReader::PngReader(std::span<const std::uint8_t> bytes) {
    // The length test comes first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw Error("PNG ではありません");
    if (!png_image_begin_read_from_memory(&image_, bytes.data(), bytes.size()))
        throwDamaged(image_);
    checkPictureSize(image_.width, image_.height);
}

Bitmap PngReader::read() {
    // Set after the header is parsed, since parsing fills in format itself.
    image_.format = PNG_FORMAT_BGR;
    // Zeroed, so rows that damaged data leaves unwritten are black, never old memory.
    Bitmap bitmap(width(), height(), PixelFormat::Bgr24);
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image_, &white, bitmap.data(), png_int_32(bitmap.rowBytes()),
                               nullptr))
        throwDamaged(image_);
    return bitmap;
}

} // namespace pix
