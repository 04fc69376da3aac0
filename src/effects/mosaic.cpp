#include "effects/mosaic.h"

#include "base/error.h"
#include "effects/exact_divider.h"
#include "effects/working_image.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <span>
#include <vector>

namespace pix {

namespace {

// Adds rows y..y+Rows-1 into the column sums, or starts them with those rows. The rows are
// read as separate streams, so the next lines of each are asked for ahead of use.
template <int Rows> void addRows(const Bitmap& image, int y, bool first, std::uint16_t* columns) {
    constexpr std::size_t kChunk = 64, kAhead = 1024;
    const std::uint8_t* rows[Rows];
    for (int k = 0; k < Rows; ++k)
        rows[k] = image.row(y + k);
    const auto add = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            unsigned sum = first ? 0 : columns[i];
            for (int k = 0; k < Rows; ++k)
                sum += rows[k][i];
            columns[i] = std::uint16_t(sum);
        }
    };
    const std::size_t rowBytes = image.rowBytes();
    std::size_t i = 0;
    for (; i + kChunk <= rowBytes; i += kChunk) {
        for (int k = 0; k < Rows; ++k)
            __builtin_prefetch(rows[k] + i + kAhead);
        add(i, i + kChunk);
    }
    add(i, rowBytes);
}

// Each byte column of rows y0..y1 summed down (at most 255 rows of 255 fit 16 bits), four
// rows a pass so the sums go through memory a quarter as often.
void sumColumns(const Bitmap& image, int y0, int y1, std::uint16_t* columns) {
    int y = y0;
    for (; y1 - y >= 4; y += 4)
        addRows<4>(image, y, y == y0, columns);
    switch (y1 - y) {
    case 3:
        addRows<3>(image, y, y == y0, columns);
        break;
    case 2:
        addRows<2>(image, y, y == y0, columns);
        break;
    case 1:
        addRows<1>(image, y, y == y0, columns);
        break;
    }
}

// Paints count pixels in one colour (blue in the low byte) eight bytes a store: the bytes a
// store writes past the run fall on pixels painted after it, or on the row's slack.
inline void paintRun(std::uint8_t* out, int count, std::uint64_t colour) {
    const std::uint64_t pattern = colour | colour << 24 | colour << 48;
    for (int i = 0; i < 3 * count; i += 6)
        std::memcpy(out + i, &pattern, 8);
}

// Blocks of `across` pixels from the column sums: summed across, averaged and painted. Across
// is a template argument for the narrow blocks, whose loops then unroll; 0 means runtime.
template <int Across>
void paintBlocks(const std::uint16_t* column, int blocks, int across, const ExactDivider& divide,
                 std::uint8_t* out) {
    const int n = Across != 0 ? Across : across;
    for (int j = 0; j < blocks; ++j, column += 3 * n, out += 3 * n) {
        std::uint32_t blue = 0, green = 0, red = 0;
        for (int i = 0; i < 3 * n; i += 3) {
            blue += column[i];
            green += column[i + 1];
            red += column[i + 2];
        }
        paintRun(out, n,
                 std::uint64_t(divide(blue)) | std::uint64_t(divide(green)) << 8 |
                     std::uint64_t(divide(red)) << 16);
    }
}

// The narrowest square blocks, eight byte columns at a time: each byte takes its own column
// plus, through lane masks that repeat every lcm(8, 3B) bytes, the columns of the same
// component in its block, and is divided by B x B. Reads up to 3(B - 1) columns before the
// first and kVectorSlack after the last; writes up to kVectorSlack bytes past the end.
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
constexpr std::size_t kVectorSlack = 80;

template <int B> struct SquareMasks {
    static constexpr int period = std::lcm(8, 3 * B); // bytes
    static constexpr int vectors = period / 8;
    static constexpr int offsets = 2 * (B - 1); // neighbours in steps of 3, left then right
    // mask[v][k]: lane l of vector v takes the column 3 x step(k) away.
    static constexpr int step(int k) { return k < B - 1 ? k - (B - 1) : k - (B - 2); }
    std::uint16_t mask[vectors][offsets][8];
    constexpr SquareMasks() : mask{} {
        for (int v = 0; v < vectors; ++v)
            for (int k = 0; k < offsets; ++k)
                for (int lane = 0; lane < 8; ++lane) {
                    const int place = (8 * v + lane) % (3 * B) / 3 + step(k);
                    mask[v][k][lane] = place >= 0 && place < B ? 0xffff : 0;
                }
    }
};

template <int B>
void paintSquareBlocks(const std::uint16_t* columns, std::size_t bytes, std::uint8_t* out) {
    using Masks = SquareMasks<B>;
    static constexpr Masks masks{};
    const auto load = [](const std::uint16_t* from) {
        U16x8 vector;
        std::memcpy(&vector, from, sizeof vector);
        return vector;
    };
    for (std::size_t i = 0; i < bytes; i += Masks::period)
        for (int v = 0; v < Masks::vectors; ++v) {
            const std::uint16_t* column = columns + i + 8 * v;
            U16x8 sum = load(column);
            for (int k = 0; k < Masks::offsets; ++k)
                sum += load(column + 3 * Masks::step(k)) & load(masks.mask[v][k]);
            const U8x8 average = __builtin_convertvector(sum / std::uint16_t(B * B), U8x8);
            std::memcpy(out + i + 8 * v, &average, sizeof average);
        }
}

using PaintBlocks = void (*)(const std::uint16_t*, int, int, const ExactDivider&, std::uint8_t*);
constexpr PaintBlocks kPaintNarrow[] = {paintBlocks<0>, paintBlocks<0>, paintBlocks<2>,
                                        paintBlocks<3>, paintBlocks<4>, paintBlocks<5>,
                                        paintBlocks<6>, paintBlocks<7>, paintBlocks<8>};

// Blocks this narrow and narrower paint in chunks, between which the next block row is asked
// for: its few rows then arrive while this one paints, not after.
constexpr int kPrefetchedBlock = 8;
constexpr int kChunkBlocks = 64; // whole periods of the square blocks

void paintBlockRow(const std::uint16_t* columns, int width, int blockSize, int rows,
                   std::uint8_t* out, std::span<const std::uint8_t> next) {
    const int fullBlocks = width / blockSize;
    const std::size_t blockBytes = 3 * std::size_t(blockSize);
    const ExactDivider divide(std::uint32_t(blockSize) * std::uint32_t(rows));
    const PaintBlocks paint =
        std::size_t(blockSize) < std::size(kPaintNarrow) ? kPaintNarrow[blockSize] : paintBlocks<0>;
    const int chunk = blockSize <= kPrefetchedBlock ? kChunkBlocks : fullBlocks;
    for (int first = 0; first < fullBlocks; first += chunk) {
        const int blocks = std::min(chunk, fullBlocks - first);
        const std::size_t from = blockBytes * std::size_t(first);
        const std::size_t bytes = blockBytes * std::size_t(blocks);
        if (blockSize == 2 && rows == 2)
            paintSquareBlocks<2>(columns + from, bytes, out + from);
        else if (blockSize == 3 && rows == 3)
            paintSquareBlocks<3>(columns + from, bytes, out + from);
        else
            paint(columns + from, blocks, blockSize, divide, out + from);
        if (chunk != fullBlocks) {
            const std::size_t ahead = from * next.size() / (blockBytes * std::size_t(fullBlocks));
            const std::size_t end =
                (from + bytes) * next.size() / (blockBytes * std::size_t(fullBlocks));
            for (std::size_t at = ahead; at < end; at += 64)
                __builtin_prefetch(next.data() + at);
        }
    }
    // The narrower block at the right edge.
    const std::size_t fullBytes = blockBytes * std::size_t(fullBlocks);
    const int rest = width - fullBlocks * blockSize;
    if (rest != 0) {
        paintBlocks<0>(columns + fullBytes, 1, rest,
                       ExactDivider(std::uint32_t(rest) * std::uint32_t(rows)), out + fullBytes);
    }
}

} // namespace

void mosaic(Bitmap& image, int blockSize) {
    requireWorkingImage(image);
    if (blockSize < 1 || blockSize > 255)
        throw Error("モザイクのブロックサイズは1～255で指定してください");
    const int width = image.width(), height = image.height();
    if (blockSize == 1 || image.empty())
        return; // every block is its own average
    const std::size_t rowBytes = image.rowBytes();
    // Room around the sums and after the painted row for the vector loops' overreach.
    std::vector<std::uint16_t> columnSpace(8 + rowBytes + kVectorSlack);
    std::uint16_t* columns = columnSpace.data() + 8;
    std::vector<std::uint8_t> painted(rowBytes + kVectorSlack);
    for (int y0 = 0; y0 < height; y0 += blockSize) {
        const int y1 = std::min(y0 + blockSize, height);
        sumColumns(image, y0, y1, columns);
        const int nextRows = std::min(blockSize, height - y1);
        const std::span<const std::uint8_t> next(nextRows > 0 ? image.row(y1) : nullptr,
                                                 std::size_t(nextRows) * rowBytes);
        paintBlockRow(columns, width, blockSize, y1 - y0, painted.data(), next);
        // One painted row, copied into every row of the block row.
        for (int y = y0; y < y1; ++y)
            std::memcpy(image.row(y), painted.data(), rowBytes);
    }
}

} // namespace pix
