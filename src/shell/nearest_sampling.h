#pragma once

#include "image/bitmap.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>

namespace pix {

// The part of the source stretched to `shown` that starts at `origin` and is `size` large
// (cut to the shown size), nearest neighbour: shown column x takes source column
// x * source width / shown width, rows alike. Only that part's pixels are read, so the cost
// follows the part, never the picture or the shown size (any size an int holds). An unshared
// RGB32 `reuse` of the part's size gives its memory, sparing the fresh pages' clearing;
// `eachRow` changes each row made while it is still in the cache.
QImage sampleNearest(const Bitmap& source, QSize shown, QPoint origin, QSize size,
                     QImage reuse = {},
                     const std::function<void(QRgb* row, int width)>& eachRow = {});

} // namespace pix
