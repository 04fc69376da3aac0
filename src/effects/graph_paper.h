#pragma once

#include "image/bitmap.h"

namespace pix {

// What a grid line does to the pixels under it.
enum class GridStyle { Black = 0, White = 1, Invert = 2, NoRed = 3, NoGreen = 4, NoBlue = 5 };

// Draws one-pixel lines on the rows and columns 0, n + 1, 2(n + 1), ... (n = cellSize), so
// every cell holds n x n untouched pixels. Throws pix::Error unless cellSize is 1..255.
void drawGraphPaper(Bitmap& image, GridStyle style, int cellSize);

} // namespace pix
