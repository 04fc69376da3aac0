#pragma once

#include "image/bitmap.h"

#include <QImage>

namespace pix {

// A deep copy of the bitmap as a QImage (8-bit bitmaps keep their palette).
QImage toQImage(const Bitmap& bitmap);

// The image as a 24-bit bitmap; transparency is dropped. Throws pix::Error when the size is
// beyond what a Bitmap may hold.
Bitmap toBitmap(const QImage& image);

} // namespace pix
