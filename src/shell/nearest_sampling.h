#pragma once

#include "image/bitmap.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace pix {

// The part `area` of the source stretched to `shown`, nearest neighbour: shown column x takes
// source column x * source width / shown width, rows alike. Only the area's pixels are read,
// so the cost follows the area, never the picture.
QImage sampleNearest(const Bitmap& source, QSize shown, QRect area);

} // namespace pix
