/*
 * Holds a picture's pixels in one block from allocateLarge, which the bitmap owns through pixels_.
 * The public sized constructor, uninitialized() and the copy constructor all end in the private
 * constructor, so the size and memory checks run before the block is allocated. The byte size is
 * computed from width, height and format when asked for, so those three must change together with
 * the block.
 */
#include "image/bitmap.h"

#include "base/error.h"
#include "base/text.h"
#include "image/picture_memory.h"

#include <cstring>
#include <utility>

namespace pix {

Palette greyPalette() {
    Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    return palette;
}

void checkPictureSize(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0)
        throw Error("画像の大きさが負の値です。");
    const std::string size = intToStr(width) + "×" + intToStr(height);
    if (width > kMaxDimension || height > kMaxDimension)
        throw Error("画像が大きすぎます (" + size + "、幅と高さの上限は " +
                    intToStr(kMaxDimension) + " 画素)。");
    // Two sides within the limit can still make too many pixels: 20000 x 15000 is 300,000,000,
    // above 268,435,456. With the sides bounded first, the 64-bit product cannot overflow.
    if (width * height > kMaxPixels)
        throw Error("画像が大きすぎます (" + size + "、上限は " + intToStr(kMaxPixels) +
                    " 画素)。");
}

Bitmap::Bitmap(int width, int height, PixelFormat format) : Bitmap(width, height, format, true) {}

Bitmap Bitmap::uninitialized(int width, int height, PixelFormat format) {
    return Bitmap(width, height, format, false);
}

Bitmap::Bitmap(int width, int height, PixelFormat format, bool zeroFill)
    : width_(width), height_(height), format_(format) {
    checkPictureSize(width, height);
    checkPictureMemory(width, height, bytesPerPixel());
    pixels_ = allocateLarge(byteSize(), zeroFill);
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.width_, other.height_, other.format_, false) {
    palette_ = other.palette_;
    if (other.byteSize() != 0)
        std::memcpy(pixels_.get(), other.pixels_.get(), other.byteSize());
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    // The copy is built in full before it is moved in, so a throw while allocating leaves this
    // bitmap as it was.
    if (this != &other)
        *this = Bitmap(other);
    return *this;
}

// Width and height go to zero with the block's departure, so other's byteSize() is 0 and matches
// its missing pixels.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      format_(other.format_), pixels_(std::move(other.pixels_)), palette_(other.palette_) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    format_ = other.format_;
    pixels_ = std::move(other.pixels_);
    palette_ = other.palette_;
    return *this;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.format_ != b.format_)
        return false;
    // A Bgr24 bitmap's palette has no part in its colours, so a difference there is ignored.
    if (a.format_ == PixelFormat::Indexed8 && a.palette_ != b.palette_)
        return false;
    return a.byteSize() == 0 || std::memcmp(a.data(), b.data(), a.byteSize()) == 0;
}

} // namespace pix
