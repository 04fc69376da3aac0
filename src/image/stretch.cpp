#include "image/stretch.h"

#include "base/error.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pix {

namespace {

// Source index for each destination index along one axis.
std::vector<int> nearestIndexes(int sourceSize, int size) {
    std::vector<int> indexes(size);
    for (int i = 0; i < size; ++i)
        indexes[i] = int(std::int64_t(i) * sourceSize / size);
    return indexes;
}

// Byte offset in a source row of each destination pixel, for 24-bit sources.
std::vector<std::uint32_t> byteOffsets(const std::vector<int>& columns) {
    std::vector<std::uint32_t> offsets(columns.size());
    for (std::size_t x = 0; x < columns.size(); ++x)
        offsets[x] = 3 * std::uint32_t(columns[x]);
    return offsets;
}

// Pixels from `wide` on take their source from the row's last pixel (offsets only grow), where
// a 4-byte move would read past the row.
std::size_t firstNarrow(const std::vector<std::uint32_t>& offsets, std::size_t inBytes) {
    std::size_t x = offsets.size();
    while (x > 0 && offsets[x - 1] + 4 > inBytes)
        --x;
    return x;
}

void stretchBgrRow(const std::uint8_t* in, const std::uint8_t* next,
                   const std::vector<std::uint32_t>& offsets, std::size_t wide, std::uint8_t* out) {
    const std::size_t width = offsets.size();
    // One 4-byte move a pixel: its fourth byte is overwritten by the next pixel, so only the
    // last pixel, and pixels whose source is the row's last, need a 3-byte move.
    const std::size_t fourByteMoves = std::min(wide, width - 1);
    const std::uint32_t* offset = offsets.data();
    constexpr std::size_t kChunk = 32;
    for (std::size_t x0 = 0; x0 < fourByteMoves; x0 += kChunk) {
        const std::size_t x1 = std::min(x0 + kChunk, fourByteMoves);
        // The same stretch of the next source row is asked for ahead: rows are read apart,
        // so the hardware's own look-ahead starts cold on each.
        for (std::uint32_t at = offset[x0]; at <= offset[x1 - 1]; at += 64)
            __builtin_prefetch(next + at);
#pragma GCC unroll 8
        for (std::size_t x = x0; x < x1; ++x)
            std::memcpy(out + 3 * x, in + offset[x], 4);
    }
    for (std::size_t x = fourByteMoves; x < width; ++x)
        std::memcpy(out + 3 * x, in + offset[x], 3);
}

void stretchIndexedRow(const Palette& palette, const std::uint8_t* in,
                       const std::vector<int>& columns, std::uint8_t* out) {
    for (std::size_t x = 0; x < columns.size(); ++x, out += 3) {
        const PaletteEntry& entry = palette[in[columns[x]]];
        out[0] = entry.blue;
        out[1] = entry.green;
        out[2] = entry.red;
    }
}

// Writes a finished row around the caches when the picture is large: its rows are not read
// back soon, and a plain store first reads every line it fills.
void writeRow(std::uint8_t* out, const std::uint8_t* row, std::size_t size, bool large) {
#if defined(__SSE2__)
    if (!large) {
        std::memcpy(out, row, size);
        return;
    }
    std::size_t i = 0;
    for (; i < size && std::uintptr_t(out + i) % 16 != 0; ++i)
        out[i] = row[i];
    for (; i + 16 <= size; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    std::memcpy(out + i, row + i, size - i);
#else
    (void)large;
    std::memcpy(out, row, size);
#endif
}

} // namespace

Bitmap stretchNearest(const Bitmap& source, int width, int height) {
    if (source.empty())
        return Bitmap(width, height, PixelFormat::Bgr24);
    if (source.format() == PixelFormat::Bgr24 && width == source.width() &&
        height == source.height())
        return source;
    Bitmap result = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    if (result.empty())
        return result;
    const std::vector<int> columns = nearestIndexes(source.width(), width);
    const std::vector<std::uint32_t> offsets = byteOffsets(columns);
    const std::size_t wide = firstNarrow(offsets, source.rowBytes());
    const std::vector<int> rows = nearestIndexes(source.height(), height);
    // Each row is made in a small buffer that stays in the cache, then written; a repeated
    // source row is written again from the same buffer.
    std::vector<std::uint8_t> row(result.rowBytes());
    const bool large = result.byteSize() >= kHugePageThreshold;
    for (int y = 0; y < height; ++y) {
        const bool repeated = y > 0 && rows[y] == rows[y - 1];
        if (!repeated && source.format() == PixelFormat::Bgr24)
            stretchBgrRow(source.row(rows[y]), source.row(rows[std::min(y + 1, height - 1)]),
                          offsets, wide, row.data());
        else if (!repeated)
            stretchIndexedRow(source.palette(), source.row(rows[y]), columns, row.data());
        writeRow(result.row(y), row.data(), result.rowBytes(), large);
    }
#if defined(__SSE2__)
    _mm_sfence(); // the streamed rows are seen by every thread before the bitmap is handed on
#endif
    return result;
}

Bitmap renderPicture(const Picture& picture, int width, int height,
                     const VectorRenderer& renderer) {
    switch (picture.kind()) {
    case Picture::Kind::Bitmap:
        return stretchNearest(*picture.bitmap(), width, height);
    case Picture::Kind::Vector:
        if (!renderer)
            throw Error("ベクター画像を描画できません。");
        return renderer(*picture.vector(), width, height);
    case Picture::Kind::Empty:
        break;
    }
    return Bitmap(width, height, PixelFormat::Bgr24);
}

Picture shownPicture(const Picture& picture, int width, int height,
                     const VectorRenderer& renderer) {
    const Bitmap* bitmap = picture.bitmap();
    if (bitmap && bitmap->format() == PixelFormat::Bgr24 && bitmap->width() == width &&
        bitmap->height() == height)
        return picture;
    return Picture(renderPicture(picture, width, height, renderer));
}

} // namespace pix
