#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

namespace pix {

// Decodes the uncompressed pixel rows (BI_RGB and bit fields) that the layout describes, a
// strip of rows at a time: 8- and 24-bit rows go from the file straight into the picture's
// rows, the others through a strip of the file. Indexes beyond the file's colour table show
// as black: those palette entries stay zero.
Bitmap decodeBmpRows(const BmpBytes& bytes, const BmpLayout& layout);

} // namespace pix
