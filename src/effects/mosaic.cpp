#include "effects/mosaic.h"

#include "base/error.h"
#include "effects/exact_divider.h"
#include "effects/working_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pix {

void mosaic(Bitmap& image, int blockSize) {
    requireWorkingImage(image);
    if (blockSize < 1 || blockSize > 255)
        throw Error("モザイクのブロックサイズは1～255で指定してください");
    const int width = image.width(), height = image.height();
    if (blockSize == 1 || image.empty())
        return; // every block is its own average
    const std::size_t rowBytes = image.rowBytes();
    // Per block row: first each byte column summed down the rows (a plain vector loop; at
    // most 255 rows of 255 fit 16 bits), then the columns of each block summed across (at
    // most 255 x 255 x 255, which fits 32 bits).
    std::vector<std::uint16_t> columns(rowBytes);
    std::vector<std::uint8_t> painted(rowBytes);
    for (int y0 = 0; y0 < height; y0 += blockSize) {
        const int y1 = std::min(y0 + blockSize, height);
        std::fill(columns.begin(), columns.end(), std::uint16_t(0));
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* in = image.row(y);
            for (std::size_t i = 0; i < rowBytes; ++i)
                columns[i] = std::uint16_t(columns[i] + in[i]);
        }
        // Every block of the row but the last has the same pixel count.
        const ExactDivider fullBlock(std::uint32_t(blockSize) * std::uint32_t(y1 - y0));
        for (int x0 = 0; x0 < width; x0 += blockSize) {
            const int across = std::min(blockSize, width - x0);
            const ExactDivider divide =
                across == blockSize ? fullBlock
                                    : ExactDivider(std::uint32_t(across) * std::uint32_t(y1 - y0));
            const std::uint16_t* column = columns.data() + 3 * std::size_t(x0);
            std::uint32_t blue = 0, green = 0, red = 0;
            for (int i = 0; i < 3 * across; i += 3) {
                blue += column[i];
                green += column[i + 1];
                red += column[i + 2];
            }
            const auto averageBlue = std::uint8_t(divide(blue));
            const auto averageGreen = std::uint8_t(divide(green));
            const auto averageRed = std::uint8_t(divide(red));
            std::uint8_t* out = painted.data() + 3 * std::size_t(x0);
            for (int i = 0; i < 3 * across; i += 3) {
                out[i] = averageBlue;
                out[i + 1] = averageGreen;
                out[i + 2] = averageRed;
            }
        }
        // One painted row, copied into every row of the block row.
        for (int y = y0; y < y1; ++y)
            std::memcpy(image.row(y), painted.data(), rowBytes);
    }
}

} // namespace pix
