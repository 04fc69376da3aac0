#include "effects/mosaic.h"

#include "base/cpu_clones.h"
#include "base/error.h"
#include "effects/exact_divider.h"
#include "effects/working_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <numeric>
#include <span>
#include <utility>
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

// The narrowest square blocks, sixteen byte columns at a time: each byte takes its own column
// plus, through lane masks that repeat every lcm(16, 3B) bytes, the columns of the same
// component in its block, and is divided by B x B. Reads up to kColumnsBefore columns before
// the first and kVectorSlack after the last; writes up to kVectorSlack bytes past the end.
constexpr int kLanes = 16;
using U16Lanes = std::uint16_t __attribute__((vector_size(2 * kLanes)));
using U8Lanes = std::uint8_t __attribute__((vector_size(kLanes)));
constexpr int kWidestSquare = 4;
constexpr std::size_t kColumnsBefore = 16;                  // 3 (kWidestSquare - 1) and more
constexpr std::size_t kVectorSlack = 160;                   // a period (144 at most) and more
static_assert(kWidestSquare * kWidestSquare * 255 < 65536); // a block's sum fits a lane

template <int B> struct SquareMasks {
    static constexpr int period = std::lcm(kLanes, 3 * B); // bytes
    static constexpr int vectors = period / kLanes;
    static constexpr int offsets = 2 * (B - 1); // neighbours in steps of 3, left then right
    // mask[v][k]: lane l of vector v takes the column 3 x step(k) away.
    static constexpr int step(int k) { return k < B - 1 ? k - (B - 1) : k - (B - 2); }
    std::uint16_t mask[vectors][offsets][kLanes];
    constexpr SquareMasks() : mask{} {
        for (int v = 0; v < vectors; ++v)
            for (int k = 0; k < offsets; ++k)
                for (int lane = 0; lane < kLanes; ++lane) {
                    const int place = (kLanes * v + lane) % (3 * B) / 3 + step(k);
                    mask[v][k][lane] = place >= 0 && place < B ? 0xffff : 0;
                }
    }
};

template <int B>
[[gnu::always_inline]] inline void paintSquare(const std::uint16_t* columns, std::size_t bytes,
                                               std::uint8_t* out) {
    using Masks = SquareMasks<B>;
    static constexpr Masks masks{};
    // Vectors move through memcpy only: a function returning one would change the calling
    // convention between the two builds.
    U16Lanes sum, term, mask;
    for (std::size_t i = 0; i < bytes; i += Masks::period)
        for (int v = 0; v < Masks::vectors; ++v) {
            const std::uint16_t* column = columns + i + kLanes * v;
            std::memcpy(&sum, column, sizeof sum);
            for (int k = 0; k < Masks::offsets; ++k) {
                std::memcpy(&term, column + 3 * Masks::step(k), sizeof term);
                std::memcpy(&mask, masks.mask[v][k], sizeof mask);
                sum += term & mask;
            }
            const U8Lanes average = __builtin_convertvector(sum / std::uint16_t(B * B), U8Lanes);
            std::memcpy(out + i + kLanes * v, &average, sizeof average);
        }
}

// One body a block size, built twice: with 256-bit vectors where the processor has them, and
// for any x86-64 (or other) processor otherwise.
PIXMOIRA_AVX2_CLONES void paintSquareBlocks(int blockSize, const std::uint16_t* columns,
                                            std::size_t bytes, std::uint8_t* out) {
    switch (blockSize) {
    case 2:
        return paintSquare<2>(columns, bytes, out);
    case 3:
        return paintSquare<3>(columns, bytes, out);
    default:
        return paintSquare<4>(columns, bytes, out);
    }
}

using PaintBlocks = void (*)(const std::uint16_t*, int, int, const ExactDivider&, std::uint8_t*);
// paintBlocks with the block width built in, for widths 2 to 16 (0 and 1 take the runtime one).
template <std::size_t... Across>
constexpr std::array<PaintBlocks, sizeof...(Across)>
narrowPainters(std::index_sequence<Across...>) {
    return {paintBlocks<(Across < 2 ? 0 : int(Across))>...};
}
constexpr auto kPaintNarrow = narrowPainters(std::make_index_sequence<17>());

// Blocks this narrow and narrower paint in chunks, between which the next block row is asked
// for into the second-level cache: its few rows then arrive while this one paints, not after.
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
        if (blockSize <= kWidestSquare && rows == blockSize)
            paintSquareBlocks(blockSize, columns + from, bytes, out + from);
        else
            paint(columns + from, blocks, blockSize, divide, out + from);
        if (chunk != fullBlocks) {
            const std::size_t ahead = from * next.size() / (blockBytes * std::size_t(fullBlocks));
            const std::size_t end =
                (from + bytes) * next.size() / (blockBytes * std::size_t(fullBlocks));
            for (std::size_t at = ahead; at < end; at += 64)
                __builtin_prefetch(next.data() + at, 0, 2);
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
        throw Error("モザイクのブロックサイズは1～255で指定してください。");
    const int width = image.width(), height = image.height();
    if (blockSize == 1 || image.empty())
        return; // every block is its own average
    const std::size_t rowBytes = image.rowBytes();
    // Room around the sums and after the painted row for the vector loops' overreach.
    std::vector<std::uint16_t> columnSpace(kColumnsBefore + rowBytes + kVectorSlack);
    std::uint16_t* columns = columnSpace.data() + kColumnsBefore;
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
