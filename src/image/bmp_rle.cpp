#include "image/bmp_rle.h"

#include "base/error.h"

#include <algorithm>
#include <cstring>

namespace pix {
namespace {

enum Escape : std::uint8_t { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

class RleDecoder {
  public:
    RleDecoder(std::span<const std::uint8_t> bytes, const BmpLayout& layout)
        : bytes_(bytes), at_(layout.pixelOffset), layout_(layout),
          bitmap_(layout.width, layout.height, PixelFormat::Indexed8) {
        bitmap_.palette() = layout.palette;
    }

    Bitmap run() {
        for (;;) {
            // Data may end without the end-of-bitmap mark once every row is done.
            if (at_ == bytes_.size() && y_ >= layout_.height)
                break;
            const std::uint8_t count = take();
            const std::uint8_t value = take();
            if (count > 0) {
                writeRun(count, value);
            } else if (value == EndOfLine) {
                x_ = 0;
                ++y_;
            } else if (value == EndOfBitmap) {
                break;
            } else if (value == Delta) {
                x_ += take();
                y_ += take();
                if (x_ > layout_.width)
                    throwPastRow();
            } else {
                writeAbsolute(value);
            }
        }
        return std::move(bitmap_);
    }

  private:
    bool four() const { return layout_.compression == BmpCompression::Rle4; }

    std::uint8_t take() {
        if (at_ >= bytes_.size())
            throw Error("画素データが途中で切れています");
        return bytes_[at_++];
    }

    [[noreturn]] static void throwPastRow() { throw Error("RLE のデータが行をはみ出しています"); }

    // Where the next count pixels go, after checking they fit.
    std::uint8_t* target(int count) {
        if (x_ + count > layout_.width)
            throwPastRow();
        if (y_ >= layout_.height)
            throw Error("RLE のデータが画像の下端をはみ出しています");
        return bitmap_.row(layout_.bitmapRow(y_)) + x_;
    }

    // RLE4 runs alternate the high and the low nibble of value.
    void writeRun(int count, std::uint8_t value) {
        std::uint8_t* out = target(count);
        if (four()) {
            for (int i = 0; i < count; ++i)
                out[i] = (i & 1) ? value & 15 : value >> 4;
        } else {
            std::memset(out, value, std::size_t(count));
        }
        x_ += count;
    }

    // Literal pixels, padded to an even number of bytes.
    void writeAbsolute(int count) {
        const std::size_t dataBytes = four() ? (std::size_t(count) + 1) / 2 : std::size_t(count);
        if (bytes_.size() - at_ < dataBytes)
            throw Error("画素データが途中で切れています");
        std::uint8_t* out = target(count);
        const std::uint8_t* in = bytes_.data() + at_;
        if (four()) {
            for (int i = 0; i < count; ++i)
                out[i] = (i & 1) ? in[i / 2] & 15 : in[i / 2] >> 4;
        } else {
            std::memcpy(out, in, std::size_t(count));
        }
        x_ += count;
        at_ = std::min(at_ + (dataBytes + 1) / 2 * 2, bytes_.size());
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    const BmpLayout& layout_;
    Bitmap bitmap_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0; // rows in file order
};

} // namespace

Bitmap decodeBmpRle(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
    return RleDecoder(bytes, layout).run();
}

} // namespace pix
