#pragma once

#include "image/bitmap.h"

#include <string>

namespace pix {

// A picture read for a preview, and the file's own pixel size.
struct PreviewPicture {
    Bitmap bitmap;
    int width = 0, height = 0;
};

// Reads a JPEG or BMP file (by extension) for a preview about side pixels across: a JPEG is
// reduced while it is decoded, a BMP is read whole. Throws pix::Error.
PreviewPicture readPreviewPicture(const std::string& path, int side);

} // namespace pix
