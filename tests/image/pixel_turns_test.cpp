#include "image/pixel_turns.h"

#include <gtest/gtest.h>

#include <vector>

namespace pix {
namespace {

// Transposes a width x height source with padded rows, whose last row ends the buffer so a
// read past the pixels shows under the sanitizers, into a block inside a larger target, and
// compares the whole target with the block filled pixel by pixel and its margins untouched.
void expectTransposed(int width, int height, Transposition turn) {
    const std::ptrdiff_t sourceRowBytes = 3 * width + 5;
    std::vector<std::uint8_t> source(std::size_t(sourceRowBytes * (height - 1) + 3 * width));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = std::uint8_t(i * 7 + i / 251);

    // The block: height pixels wide and width high, two pixels and one row in from the edges.
    const std::ptrdiff_t targetRowBytes = 3 * (height + 4) + 1;
    const std::ptrdiff_t blockStart = targetRowBytes + 6;
    std::vector<std::uint8_t> target(std::size_t(targetRowBytes * (width + 2)), 0xA5);
    std::vector<std::uint8_t> expected = target;
    for (int r = 0; r < width; ++r)
        for (int c = 0; c < height; ++c) {
            const int row = turn.rowsReversed ? height - 1 - c : c;
            const int column = turn.columnsReversed ? width - 1 - r : r;
            for (int k = 0; k < 3; ++k)
                expected[std::size_t(blockStart + targetRowBytes * r + 3 * c + k)] =
                    source[std::size_t(sourceRowBytes * row + 3 * column + k)];
        }

    transposeInto({source.data(), sourceRowBytes, width, height}, target.data() + blockStart,
                  targetRowBytes, turn);
    EXPECT_EQ(target, expected) << width << " x " << height << ", rows reversed "
                                << turn.rowsReversed << ", columns reversed "
                                << turn.columnsReversed;
}

TEST(PixelTurns, TransposesEverySizeAndTurnWithinItsBlock) {
    // Every remainder of the four-pixel blocks both ways, and sizes over several ragged tiles.
    std::vector<std::pair<int, int>> sizes{{70, 131}, {131, 70}, {133, 67}, {64, 64}};
    for (int width = 1; width <= 13; ++width)
        for (int height = 1; height <= 13; ++height)
            sizes.emplace_back(width, height);
    for (const auto& [width, height] : sizes)
        for (const Transposition turn :
             {Transposition{}, Transposition{.rowsReversed = true},
              Transposition{.columnsReversed = true},
              Transposition{.rowsReversed = true, .columnsReversed = true}})
            expectTransposed(width, height, turn);
}

TEST(PixelTurns, ReversesRowsOfEveryLengthWithinThemselves) {
    for (int width = 0; width <= 40; ++width) {
        // The source ends its buffer, and the result sits between margins.
        std::vector<std::uint8_t> source(std::size_t(3 * width));
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = std::uint8_t(i * 7 + 1);
        std::vector<std::uint8_t> target(std::size_t(3 * width + 8), 0xA5);
        std::vector<std::uint8_t> expected = target;
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                expected[4 + 3 * std::size_t(x) + std::size_t(k)] =
                    source[3 * std::size_t(width - 1 - x) + std::size_t(k)];
        reverseRow(target.data() + 4, source.data(), width);
        EXPECT_EQ(target, expected) << width << " pixels";
    }
}

} // namespace
} // namespace pix
