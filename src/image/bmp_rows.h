#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

#include <cstdint>
#include <span>

namespace pix {

// Decodes the uncompressed pixel rows (BI_RGB and bit fields) that the layout describes.
// Indexes beyond the file's colour table show as black: those palette entries stay zero.
Bitmap decodeBmpRows(std::span<const std::uint8_t> bytes, const BmpLayout& layout);

} // namespace pix
