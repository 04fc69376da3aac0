#pragma once

#include "image/bitmap.h"

namespace pix {

// Every component v becomes 255 - v.
void invertColors(Bitmap& image);

// The components move one place: new red := old blue, new green := old red,
// new blue := old green.
void exchangeRgb(Bitmap& image);

} // namespace pix
