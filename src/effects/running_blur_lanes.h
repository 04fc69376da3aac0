#pragma once

#include "image/bitmap.h"

namespace pix::blur {

// Runs the picture's rows from the top in bands of eight in vector lanes while eight are left,
// and returns the first row it did not run (0 where vectors are not to be had, or the picture
// is one pixel wide).
template <bool Linked, class Rule> int runRowsInLanes(Bitmap& image);

} // namespace pix::blur
