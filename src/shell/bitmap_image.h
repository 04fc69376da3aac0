#pragma once

#include "image/bitmap.h"

#include <QImage>

namespace pix {

// A deep copy of the bitmap as a QImage (8-bit bitmaps keep their palette). Throws
// OutOfMemoryError when the system cannot give the copy.
QImage toQImage(const Bitmap& bitmap);

// The image as a 24-bit bitmap; transparency is dropped. Throws pix::Error when the size is
// beyond what a Bitmap may hold or the system cannot give the memory (OutOfMemoryError).
Bitmap toBitmap(const QImage& image);

} // namespace pix
