#include "image/pixel_turns_ssse3.h"

#if defined(PIX_TURNS_SSSE3)

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace pix {

namespace {

// Twelve bytes in the low lanes, reading none past them.
__attribute__((target("ssse3"))) __m128i loadTwelve(const std::uint8_t* from) {
    std::int32_t last;
    std::memcpy(&last, from + 8, 4);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                              _mm_cvtsi32_si128(last));
}

// Four pixels of one source row, each widened to four bytes, in the order of the result rows
// they go to. A whole-vector load reads four bytes past them.
template <bool ColumnsReversed>
__attribute__((target("ssse3"))) __m128i loadFour(const std::uint8_t* from, bool wholeVector) {
    const __m128i bytes =
        wholeVector ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)) : loadTwelve(from);
    const __m128i widen = ColumnsReversed
                              ? _mm_setr_epi8(9, 10, 11, -1, 6, 7, 8, -1, 3, 4, 5, -1, 0, 1, 2, -1)
                              : _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return _mm_shuffle_epi8(bytes, widen);
}

// Four widened pixels narrowed back to twelve bytes; a whole-vector store also writes four
// bytes past them, which a later block overwrites.
__attribute__((target("ssse3"))) void storeFour(std::uint8_t* to, __m128i pixels,
                                                bool wholeVector) {
    const __m128i narrowed = _mm_shuffle_epi8(
        pixels, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    if (wholeVector) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), narrowed);
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), narrowed);
    const std::int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(narrowed, 8));
    std::memcpy(to + 8, &last, 4);
}

// Asks for the lines a tile's width further along four source rows from c on, beyond the block
// whose first source column is first. A band of rows is read a few pixels of each row at a
// time, more rows at once than the processor's own fetching follows; each of a tile's blocks
// fetches for four of its rows, so every row is fetched about one tile ahead. Inlined always:
// the compiler would drop a call that has no effect but fetching.
template <bool RowsReversed, bool ColumnsReversed>
__attribute__((target("ssse3"), always_inline)) inline void fetchAhead(const PixelRows& source,
                                                                       int first, int c, int c1) {
    const int ahead = ColumnsReversed ? first - kTurnTile : first + kTurnTile;
    if (ahead < 0 || ahead + kTurnTile > source.width)
        return;
    for (int k = c; k < std::min(c + 4, c1); ++k) {
        const int row = RowsReversed ? source.height - 1 - k : k;
        const std::uint8_t* start = source.data + source.rowBytes * row + 3 * std::ptrdiff_t(ahead);
        for (int offset = 0; offset < 3 * kTurnTile; offset += 64)
            _mm_prefetch(reinterpret_cast<const char*>(start + offset), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(start + 3 * kTurnTile - 1), _MM_HINT_T0);
    }
}

// The blocks of four by four pixels that fill the source's first width & ~3 columns and
// height & ~3 rows (taken from the far ends when reversed), tile by tile.
template <bool RowsReversed, bool ColumnsReversed>
__attribute__((target("ssse3"))) void transposeBlocksTurned(const PixelRows& source,
                                                            std::uint8_t* target,
                                                            std::ptrdiff_t targetRowBytes) {
    const int width = source.width, height = source.height;
    const int blockWidth = width & ~3, blockHeight = height & ~3;
    for (int c0 = 0; c0 < blockHeight; c0 += kTurnTile) {
        const int c1 = std::min(c0 + kTurnTile, blockHeight);
        for (int r0 = 0; r0 < blockWidth; r0 += kTurnTile) {
            const int r1 = std::min(r0 + kTurnTile, blockWidth);
            for (int r = r0; r < r1; r += 4) {
                const int first = ColumnsReversed ? width - 4 - r : r;
                const bool wholeLoad = first + 6 <= width;
                const std::uint8_t* in = source.data + 3 * std::ptrdiff_t(first);
                std::uint8_t* out = target + targetRowBytes * r;
                fetchAhead<RowsReversed, ColumnsReversed>(source, first, c0 + (r - r0), c1);
                for (int c = c0; c < c1; c += 4) {
                    __m128i v[4];
                    for (int k = 0; k < 4; ++k) {
                        const int row = RowsReversed ? height - 1 - c - k : c + k;
                        v[k] = loadFour<ColumnsReversed>(in + source.rowBytes * row, wholeLoad);
                    }
                    const __m128i low01 = _mm_unpacklo_epi32(v[0], v[1]);
                    const __m128i low23 = _mm_unpacklo_epi32(v[2], v[3]);
                    const __m128i high01 = _mm_unpackhi_epi32(v[0], v[1]);
                    const __m128i high23 = _mm_unpackhi_epi32(v[2], v[3]);
                    const bool wholeStore = c + 6 <= height;
                    std::uint8_t* at = out + 3 * std::ptrdiff_t(c);
                    storeFour(at, _mm_unpacklo_epi64(low01, low23), wholeStore);
                    storeFour(at + targetRowBytes, _mm_unpackhi_epi64(low01, low23), wholeStore);
                    storeFour(at + 2 * targetRowBytes, _mm_unpacklo_epi64(high01, high23),
                              wholeStore);
                    storeFour(at + 3 * targetRowBytes, _mm_unpackhi_epi64(high01, high23),
                              wholeStore);
                }
            }
        }
    }
}

} // namespace

void transposeBlocks(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes,
                     Transposition turn) {
    const auto blocks = turn.rowsReversed
                            ? (turn.columnsReversed ? transposeBlocksTurned<true, true>
                                                    : transposeBlocksTurned<true, false>)
                            : (turn.columnsReversed ? transposeBlocksTurned<false, true>
                                                    : transposeBlocksTurned<false, false>);
    blocks(source, target, targetRowBytes);
}

// Each load starts one byte before its five pixels and each store writes one byte past them,
// which the next store or the caller overwrites.
__attribute__((target("ssse3"))) int reverseFives(std::uint8_t* to, const std::uint8_t* from,
                                                  int width) {
    const __m128i reverse = _mm_setr_epi8(13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 0);
    int x = 0;
    for (; x + 6 <= width; x += 5) {
        const std::ptrdiff_t first = width - 5 - x; // the five's leftmost source pixel, past 0
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * first - 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 3 * std::ptrdiff_t(x)),
                         _mm_shuffle_epi8(bytes, reverse));
    }
    return x;
}

bool ssse3Runs() {
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}

} // namespace pix

#endif
