#include "image/bmp_rle.h"

#include "base/error.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pix {
namespace {

enum Escape : std::uint8_t { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

// The run-length data is read this much at a time.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
// The most one command reads: two bytes and 255 literal pixels of three bytes, padded.
constexpr std::size_t kLongestCommand = 2 + 766;

// Walks the run-length commands, checking each against the picture and the data left. Without
// a bitmap it only checks.
class RleDecoder {
  public:
    RleDecoder(const BmpBytes& bytes, const BmpLayout& layout, Bitmap* bitmap)
        : bytes_(bytes), at_(layout.pixelOffset), chunkStart_(layout.pixelOffset), layout_(layout),
          bitmap_(bitmap) {}

    void run() {
        for (;;) {
            // Data may end without the end-of-bitmap mark once every row is done.
            if (at_ == bytes_.size() && y_ >= layout_.height)
                return;
            // Every command then finds its bytes in the chunk, or the chunk ends with the data.
            if (left() < kLongestCommand && chunkStart_ + chunk_.size() < bytes_.size())
                refill();
            const std::uint8_t count = take();
            if (count > 0) {
                writeRun(count);
                continue;
            }
            const std::uint8_t escape = take();
            if (escape == EndOfLine) {
                x_ = 0;
                ++y_;
            } else if (escape == EndOfBitmap) {
                return;
            } else if (escape == Delta) {
                x_ += take();
                y_ += take();
                if (x_ > layout_.width)
                    throwPastRow();
            } else {
                writeAbsolute(escape);
            }
        }
    }

  private:
    bool four() const { return layout_.compression == BmpCompression::Rle4; }
    // RLE24 stores whole blue, green, red pixels where the others store one index.
    int pixelBytes() const { return layout_.compression == BmpCompression::Rle24 ? 3 : 1; }

    void refill() {
        chunk_ = bytes_.view(at_, kChunkBytes, scratch_);
        chunkStart_ = at_;
    }

    // The data left in the chunk, which holds all of it that the next command may read.
    std::size_t left() const { return std::size_t(chunkStart_ + chunk_.size() - at_); }

    std::uint8_t take() {
        if (left() == 0)
            throwTruncated();
        return chunk_[std::size_t(at_++ - chunkStart_)];
    }

    [[noreturn]] static void throwTruncated() { throw Error("画素データが途中で切れています"); }
    [[noreturn]] static void throwPastRow() { throw Error("RLE のデータが行をはみ出しています"); }

    // Where the next count pixels go, after checking they fit; null when only checking.
    std::uint8_t* target(int count) {
        if (x_ + count > layout_.width)
            throwPastRow();
        if (y_ >= layout_.height)
            throw Error("RLE のデータが画像の下端をはみ出しています");
        std::uint8_t* out =
            bitmap_ ? bitmap_->row(layout_.bitmapRow(y_)) + x_ * pixelBytes() : nullptr;
        x_ += count;
        return out;
    }

    // RLE4 runs alternate the high and the low nibble of their byte.
    void writeRun(int count) {
        if (pixelBytes() == 3) {
            const std::uint8_t pixel[3] = {take(), take(), take()};
            std::uint8_t* out = target(count);
            for (int i = 0; out && i < count; ++i, out += 3)
                std::memcpy(out, pixel, 3);
            return;
        }
        const std::uint8_t value = take();
        std::uint8_t* out = target(count);
        if (out && four())
            for (int i = 0; i < count; ++i)
                out[i] = (i & 1) ? value & 15 : value >> 4;
        else if (out)
            std::memset(out, value, std::size_t(count));
    }

    // Literal pixels, padded to an even number of bytes.
    void writeAbsolute(int count) {
        const std::size_t dataBytes =
            four() ? (std::size_t(count) + 1) / 2 : std::size_t(count) * pixelBytes();
        if (left() < dataBytes)
            throwTruncated();
        const std::uint8_t* in = chunk_.data() + (at_ - chunkStart_);
        std::uint8_t* out = target(count);
        if (out && four())
            for (int i = 0; i < count; ++i)
                out[i] = (i & 1) ? in[i / 2] & 15 : in[i / 2] >> 4;
        else if (out)
            std::memcpy(out, in, dataBytes);
        at_ = std::min<std::uint64_t>(at_ + (dataBytes + 1) / 2 * 2, bytes_.size());
    }

    const BmpBytes& bytes_;
    std::uint64_t at_;
    std::span<const std::uint8_t> chunk_; // the data from chunkStart_ on
    std::uint64_t chunkStart_ = 0;
    std::vector<std::uint8_t> scratch_;
    const BmpLayout& layout_;
    Bitmap* bitmap_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0; // rows in file order
};

} // namespace

Bitmap decodeBmpRle(const BmpBytes& bytes, const BmpLayout& layout) {
    // Broken data is refused before a picture of the claimed size is allocated.
    RleDecoder(bytes, layout, nullptr).run();
    const bool indexed = layout.compression != BmpCompression::Rle24;
    Bitmap bitmap(layout.width, layout.height,
                  indexed ? PixelFormat::Indexed8 : PixelFormat::Bgr24);
    if (indexed)
        bitmap.palette() = layout.palette;
    RleDecoder(bytes, layout, &bitmap).run();
    return bitmap;
}

} // namespace pix
