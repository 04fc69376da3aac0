#pragma once

#include "image/picture.h"
#include "image/picture_file.h"

namespace pix {

// Largest width or height a JPEG file can hold.
inline constexpr int kMaxJpegDimension = 65500;

// The picture stretched to width x height in 24 bits, nearest neighbour, as a save writes it
// to a file of the given kind (the picture itself when it already is that: see shownPicture).
// A size no such file can hold is refused before anything is allocated. Throws pix::Error with
// the reason, a shortage of memory included.
Picture makeSaveImage(const Picture& picture, int width, int height, PictureFileKind kind,
                      const VectorRenderer& renderer);

} // namespace pix
