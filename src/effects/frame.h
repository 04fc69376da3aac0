#pragma once

#include "image/bitmap.h"

namespace pix {

// Adds delta (-255..255) to every component of a band width pixels wide (1..500) along the
// four edges, held to 0..255; the whole picture when the bands meet. Throws pix::Error on a
// value out of range.
void addFrame(Bitmap& image, int width, int delta);

} // namespace pix
