#pragma once

#include "image/bitmap.h"
#include "shell/display_colour.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace pix {

// The part of the source stretched to `shown` that starts at `origin` and is `size` large
// (cut to the shown size), nearest neighbour: shown column x takes source column
// x * source width / shown width, rows alike. Only that part's pixels are read, so the cost
// follows the part, never the picture or the shown size (any size an int holds). An unshared
// RGB32 `reuse` of the part's size gives its memory, sparing the fresh pages' clearing; with
// a `colour`, each pixel is converted for the screen as it is picked.
QImage sampleNearest(const Bitmap& source, QSize shown, QPoint origin, QSize size,
                     QImage reuse = {}, const DisplayColour* colour = nullptr);

} // namespace pix
