#pragma once

#include "image/picture.h"

#include <QImage>

namespace pix {

// A deep copy of the bitmap as a QImage (8-bit bitmaps keep their palette). Throws
// OutOfMemoryError when the system cannot give the copy.
QImage toQImage(const Bitmap& bitmap);

// The picture's bitmap as a read-only QImage over the same pixels, holding a share of the
// picture until the image goes: a 24-bit picture is never copied (an 8-bit one is, by
// toQImage). A null image for a picture that is not a bitmap.
QImage sharedImage(const Picture& picture);

// The image as a 24-bit bitmap; transparency is dropped. Throws pix::Error when the size is
// beyond what a Bitmap may hold or the system cannot give the memory (OutOfMemoryError).
Bitmap toBitmap(const QImage& image);

} // namespace pix
