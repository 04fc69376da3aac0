#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pix {

// A picture read for a preview, upright, and the file's own pixel size, upright.
struct PreviewPicture {
    Bitmap bitmap;
    int width = 0, height = 0;
    std::vector<std::uint8_t> iccProfile; // the embedded colour profile; empty when none
    std::string damage; // what was wrong with a damaged JPEG's data; empty when whole
};

// Reads a JPEG or BMP file (by extension) for a preview about side pixels across: a JPEG is
// reduced while it is decoded and turned by its EXIF orientation (a damaged one as far as it
// could be decoded), a BMP is read whole. Throws pix::Error.
PreviewPicture readPreviewPicture(const std::string& path, int side);

} // namespace pix
