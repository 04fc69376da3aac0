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
    const int blocks = (width + blockSize - 1) / blockSize;
    // At most 255 x 255 pixels of 255 a block: the sums fit 32 bits.
    std::vector<std::uint32_t> sums(3 * std::size_t(blocks));
    std::vector<std::uint8_t> painted(image.rowBytes());
    for (int y0 = 0; y0 < height; y0 += blockSize) {
        const int y1 = std::min(y0 + blockSize, height);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* in = image.row(y);
            for (int b = 0; b < blocks; ++b) {
                const int x1 = std::min((b + 1) * blockSize, width);
                std::uint32_t blue = 0, green = 0, red = 0;
                for (int x = b * blockSize; x < x1; ++x) {
                    blue += in[3 * x];
                    green += in[3 * x + 1];
                    red += in[3 * x + 2];
                }
                sums[3 * b] += blue;
                sums[3 * b + 1] += green;
                sums[3 * b + 2] += red;
            }
        }
        // One painted row, copied into every row of the block row.
        for (int b = 0; b < blocks; ++b) {
            const int x0 = b * blockSize, x1 = std::min(x0 + blockSize, width);
            const std::uint32_t pixels = std::uint32_t(x1 - x0) * std::uint32_t(y1 - y0);
            for (int c = 0; c < 3; ++c) {
                const auto average = std::uint8_t(sums[3 * b + c] / pixels);
                for (int x = x0; x < x1; ++x)
                    painted[3 * x + c] = average;
            }
        }
        for (int y = y0; y < y1; ++y)
            std::memcpy(image.row(y), painted.data(), painted.size());
    }
}

} // namespace pix
