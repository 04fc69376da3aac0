#pragma once

#include "image/bitmap.h"

namespace pix {

// In place, rows from the top and pixels from the left, each new value written at once, so
// a pixel sees its left and upper neighbours already changed. Components are independent.
// Of a picture one pixel wide only the neighbours that exist are taken.

// Each pixel becomes the mean of itself and its left and right neighbours.
void blurWeak(Bitmap& image);

// Each pixel becomes S div n, S the sum of itself and its left, right, upper and lower
// neighbours, n how many were taken.
void blurStrong(Bitmap& image);

// Like blurStrong with S div (n + 1): darker at every step.
void darkCloud(Bitmap& image);

// Like blurStrong with (2 x S) div (2n - 1), held to 255: brighter at every step.
void flash(Bitmap& image);

// blurStrong, darkCloud and flash throw pix::Error, changing nothing, on a picture one pixel
// high: the row below its top row does not exist.

} // namespace pix
