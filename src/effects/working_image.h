#pragma once

#include "image/picture.h"

namespace pix {

// The 24-bit image every effect works on: the picture's own pixels at its own size, an 8-bit
// picture expanded through its palette. Throws pix::Error for a picture that is not a bitmap
// (a vector image or none).
Bitmap workingImage(const Picture& picture);
// The same for a bitmap the caller gives up: a 24-bit one is taken over as it is.
Bitmap workingImage(Bitmap&& bitmap);

// Throws pix::Error unless image is 24-bit: every effect reads three bytes a pixel.
void requireWorkingImage(const Bitmap& image);

} // namespace pix
