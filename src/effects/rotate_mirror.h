#pragma once

#include "image/bitmap.h"

namespace pix {

// New 24-bit images; the source is only read. Rotations turn clockwise.
Bitmap rotate90(const Bitmap& image);        // H x W: pixel (r, c) from source row H-1-c, column r
Bitmap rotate180(const Bitmap& image);       // W x H: from row H-1-r, column W-1-c
Bitmap rotate270(const Bitmap& image);       // H x W: from row c, column W-1-r
Bitmap mirrorLeftRight(const Bitmap& image); // from row r, column W-1-c
Bitmap mirrorTopBottom(const Bitmap& image); // from row H-1-r, column c

} // namespace pix
