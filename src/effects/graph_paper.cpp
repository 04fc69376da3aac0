/*
 * Draws a grid in place by reducing each line style to an AND and an XOR mask per channel. The
 * cell size and style are checked before a pixel is touched, so a bad value leaves the picture
 * unchanged. Rows on a grid line are masked whole, the others through byte masks prepared once for
 * the picture's width.
 */
#include "effects/graph_paper.h"

#include "base/error.h"
#include "effects/pixel_ops.h"
#include "effects/working_image.h"

#include <vector>

namespace pix {

namespace {

struct LineMasks {
    Bgr andMask, xorMask;
};

// Each style as (v & and) ^ xor per channel.
LineMasks masksOf(GridStyle style) {
    switch (style) {
    case GridStyle::Black:
        return {{0, 0, 0}, {0, 0, 0}};
    case GridStyle::White:
        return {{0, 0, 0}, {255, 255, 255}};
    case GridStyle::Invert:
        return {{255, 255, 255}, {255, 255, 255}};
    // Bgr lists blue first, so the zero that clears red stands last.
    case GridStyle::NoRed:
        return {{255, 255, 0}, {0, 0, 0}};
    case GridStyle::NoGreen:
        return {{255, 0, 255}, {0, 0, 0}};
    case GridStyle::NoBlue:
        return {{0, 255, 255}, {0, 0, 0}};
    }
    throw Error("方眼紙の線の種類が正しくありません。");
}

} // namespace

void drawGraphPaper(Bitmap& image, GridStyle style, int cellSize) {
    requireWorkingImage(image);
    if (cellSize < 1 || cellSize > 255)
        throw Error("方眼紙の1マスの大きさは1～255で指定してください。");
    const LineMasks masks = masksOf(style);
    // The line pixel plus the cell: cellSize 3 gives pitch 4, so lines fall on 0, 4, 8.
    const std::size_t pitch = std::size_t(cellSize) + 1;
    const std::size_t width = std::size_t(image.width());
    // Between the line rows every row meets the line columns alike: one row of masks, built
    // once, makes each such row a plain vector pass.
    std::vector<std::uint8_t> rowAnd(3 * width, 255), rowXor(3 * width, 0);
    const auto put = [](std::vector<std::uint8_t>& bytes, std::size_t i, Bgr value) {
        bytes[i] = std::uint8_t(value.blue);
        bytes[i + 1] = std::uint8_t(value.green);
        bytes[i + 2] = std::uint8_t(value.red);
    };
    for (std::size_t x = 0; x < width; x += pitch) {
        put(rowAnd, 3 * x, masks.andMask);
        put(rowXor, 3 * x, masks.xorMask);
    }
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* row = image.row(y);
        // A crossing is masked once, by the row pass alone; a second pass for the column would
        // undo Invert there.
        if (std::size_t(y) % pitch == 0)
            maskPixels(row, width, masks.andMask, masks.xorMask);
        else
            maskBytes(row, rowAnd.data(), rowXor.data(), 3 * width);
    }
}

} // namespace pix
