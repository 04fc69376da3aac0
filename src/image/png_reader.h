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

    int width() const { return int(image_.width); }
    int height() const { return int(image_.height); }

    // Every PNG kind to Bgr24; transparent parts are shown over white, as our drawings are.
    Bitmap read();

  private:
    // Frees libpng's state also when the reader's constructor throws.
    struct Image : png_image {
        Image() : png_image{} { version = PNG_IMAGE_VERSION; }
        ~Image() { png_image_free(this); }
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;
    };

    Image image_;
};

} // namespace pix
