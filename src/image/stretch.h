#pragma once

#include "image/picture.h"

namespace pix {

// The source stretched to width x height as a 24-bit bitmap, nearest neighbour: destination
// column x takes source column x * srcWidth / width (rows alike), so rows and columns are
// repeated or dropped, never blended. An 8-bit source is expanded through its palette; a 24-bit
// one at its own size is copied.
Bitmap stretchNearest(const Bitmap& source, int width, int height);

// A picture at width x height in 24 bits: bitmaps by stretchNearest, vector images by the
// renderer. An empty picture gives a black image. Throws pix::Error on a vector image
// without a renderer.
Bitmap renderPicture(const Picture& picture, int width, int height, const VectorRenderer& renderer);

// The same as a picture: a 24-bit bitmap picture already at width x height is handed back
// itself, sharing its pixels, so a save or a copy at the picture's own size copies nothing.
Picture shownPicture(const Picture& picture, int width, int height, const VectorRenderer& renderer);

} // namespace pix
