#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

namespace pix {

// Decodes the JPEG or PNG stream that a BMP holds as its pixel data to a Bgr24 bitmap, after
// checking that the stream's picture has the size the BMP header gives.
// A file's stream is read into memory first.
Bitmap decodeBmpEmbedded(const BmpBytes& bytes, const BmpLayout& layout);

} // namespace pix
