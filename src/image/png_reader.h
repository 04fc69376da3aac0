#pragma once

#include "image/bitmap.h"

#include <png.h>

#include <cstdint>
#include <span>

namespace pix {

// A PNG stream read in two steps, so that its size can be checked before any pixels are
// allocated. Damaged data throws pix::Error with the reason.
class PngReader {
  public:
    // Reads the header. Throws unless it is a PNG of a size a Bitmap may have.
    explicit PngReader(std::span<const std::uint8_t> bytes);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    int width() const { return int(image_.width); }
    int height() const { return int(image_.height); }

    // Every PNG kind to Bgr24; transparent parts are shown over white, as our drawings are.
    Bitmap read();

  private:
    png_image image_{};
};

} // namespace pix
