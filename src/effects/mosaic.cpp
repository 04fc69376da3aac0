#include "effects/mosaic.h"

#include "base/error.h"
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
    // Per block row: first each byte column summed down the rows (a plain vector loop),
    // then the columns of each block summed across. At most 255 x 255 pixels of 255 a
    // block: the sums fit 32 bits.
    std::vector<std::uint32_t> columns(rowBytes);
    std::vector<std::uint8_t> painted(rowBytes);
    for (int y0 = 0; y0 < height; y0 += blockSize) {
        const int y1 = std::min(y0 + blockSize, height);
        std::fill(columns.begin(), columns.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* in = image.row(y);
            for (std::size_t i = 0; i < rowBytes; ++i)
                columns[i] += in[i];
        }
        for (int x0 = 0; x0 < width; x0 += blockSize) {
            const int x1 = std::min(x0 + blockSize, width);
            const std::uint32_t pixels = std::uint32_t(x1 - x0) * std::uint32_t(y1 - y0);
            for (int c = 0; c < 3; ++c) {
                std::uint32_t sum = 0;
                for (int x = x0; x < x1; ++x)
                    sum += columns[3 * std::size_t(x) + c];
                const auto average = std::uint8_t(sum / pixels);
                for (int x = x0; x < x1; ++x)
                    painted[3 * std::size_t(x) + c] = average;
            }
        }
        // One painted row, copied into every row of the block row.
        for (int y = y0; y < y1; ++y)
            std::memcpy(image.row(y), painted.data(), rowBytes);
    }
}

} // namespace pix
