#pragma once

#include "io/large_memory.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pix {

// Largest picture we agree to hold: 2^28 pixels (268 megapixels, 805 MB at 24 bits),
// room for real 100+ megapixel photographs while refusing absurd headers up front.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;
// Largest width or height (JPEG's own limit is 65500).
inline constexpr int kMaxDimension = 65535;

enum class PixelFormat { Bgr24, Indexed8 };

struct PaletteEntry {
    std::uint8_t blue = 0, green = 0, red = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 256>;

// Palette entry i is (i, i, i).
Palette greyPalette();

// Pixels in rows from the top. Bgr24: 3 bytes a pixel, blue, green, red. Indexed8: one
// palette index a pixel. Rows are tightly packed (rowBytes() = width x bytes per pixel).
class Bitmap {
  public:
    Bitmap() = default;
    // Zero-filled. Throws pix::Error when the size is negative or beyond the limits above, and
    // OutOfMemoryError when the system cannot give the pixels (checkPictureMemory).
    Bitmap(int width, int height, PixelFormat format);
    // Same, without clearing the pixels: for code that writes every byte itself.
    static Bitmap uninitialized(int width, int height, PixelFormat format);

    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    // A moved-from bitmap is empty.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    int bytesPerPixel() const { return format_ == PixelFormat::Bgr24 ? 3 : 1; }
    std::size_t rowBytes() const { return std::size_t(width_) * bytesPerPixel(); }
    std::size_t byteSize() const { return rowBytes() * std::size_t(height_); }

    std::uint8_t* data() { return pixels_.get(); }
    const std::uint8_t* data() const { return pixels_.get(); }
    std::uint8_t* row(int y) { return pixels_.get() + rowBytes() * std::size_t(y); }
    const std::uint8_t* row(int y) const { return pixels_.get() + rowBytes() * std::size_t(y); }

    Palette& palette() { return palette_; }
    const Palette& palette() const { return palette_; }

    friend bool operator==(const Bitmap& a, const Bitmap& b);

  private:
    Bitmap(int width, int height, PixelFormat format, bool zeroFill);

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bgr24;
    LargeMemory pixels_;
    Palette palette_{};
};

// Throws pix::Error unless width x height is a size a Bitmap may have.
void checkPictureSize(std::int64_t width, std::int64_t height);

} // namespace pix
