#pragma once

#include "effects/effect_catalogue.h"
#include "image/picture.h"

namespace pix {

// The 24-bit image every effect works on: the picture's own pixels at its own size, an 8-bit
// picture expanded through its palette. Throws pix::Error for a picture that is not a bitmap
// (a vector image or none).
Bitmap workingImage(const Picture& picture);
// The same for a bitmap the caller gives up: a 24-bit one is taken over as it is.
Bitmap workingImage(Bitmap&& bitmap);

// The effect's result for the picture, which stays as it is: an effect that makes a new image
// reads the picture's own 24-bit pixels, any other runs on a working image. Throws as the
// effect and workingImage do.
Bitmap effectResult(const Effect& effect, const Picture& picture, std::span<const int> arguments);

// Throws pix::Error unless image is 24-bit: every effect reads three bytes a pixel.
void requireWorkingImage(const Bitmap& image);

} // namespace pix
