#include "effects/running_blur_lanes.h"

#include "effects/running_blur_parts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pix::blur {

#if defined(__SSE2__)

namespace {

// Eight rows run together, one row a 16-bit vector lane, each lane a pixel behind the one
// above: lane k at step t works on pixel t - k of row y + k, whose new upper neighbour lane
// k - 1 made one step before, together with its own new left neighbour. The known parts of
// every sum are summed first, a row at a time, into rows with room of zeros on each side; 8 x 8
// transposes turn them into the skewed lanes and the new values back into rows. Divisions are
// multiplications by ceil(2^16 / d), exact for sums below 2^16 / 8.
constexpr int kLanes = 8;
// 16-bit values: 3 x 7 of skew on the left, a block and a load past the last step on the right.
constexpr std::size_t kLaneRoom = 48;

inline void transpose8(__m128i (&v)[kLanes]) {
    const __m128i a0 = _mm_unpacklo_epi16(v[0], v[1]), a1 = _mm_unpackhi_epi16(v[0], v[1]);
    const __m128i a2 = _mm_unpacklo_epi16(v[2], v[3]), a3 = _mm_unpackhi_epi16(v[2], v[3]);
    const __m128i a4 = _mm_unpacklo_epi16(v[4], v[5]), a5 = _mm_unpackhi_epi16(v[4], v[5]);
    const __m128i a6 = _mm_unpacklo_epi16(v[6], v[7]), a7 = _mm_unpackhi_epi16(v[6], v[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    v[0] = _mm_unpacklo_epi64(b0, b4);
    v[1] = _mm_unpackhi_epi64(b0, b4);
    v[2] = _mm_unpacklo_epi64(b1, b5);
    v[3] = _mm_unpackhi_epi64(b1, b5);
    v[4] = _mm_unpacklo_epi64(b2, b6);
    v[5] = _mm_unpackhi_epi64(b2, b6);
    v[6] = _mm_unpacklo_epi64(b3, b7);
    v[7] = _mm_unpackhi_epi64(b3, b7);
}

template <class Rule> std::uint16_t reciprocalOf(unsigned count) {
    const unsigned divisor = divisorOf<Rule>(count);
    return std::uint16_t((65536 + divisor - 1) / divisor);
}

// A lane index where a step puts one lane on a row end, else -1 (no lane).
inline short laneAt(std::ptrdiff_t lane) {
    return lane >= 0 && lane < kLanes ? short(lane) : short(-1);
}

// Writes a lane's eight new values to the row from byte at, where they may start before the
// row or run past its end: only the row's own bytes are written.
inline void storeLaneClipped(__m128i bytes, std::uint8_t* row, std::ptrdiff_t at,
                             std::size_t rowBytes) {
    alignas(16) std::uint8_t staged[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(staged), bytes);
    for (std::ptrdiff_t i = 0; i < kLanes; ++i)
        if (at + i >= 0 && std::size_t(at + i) < rowBytes)
            row[at + i] = staged[i];
}

template <bool Linked, class Rule>
void runEightRows(Bitmap& image, int y, std::uint16_t* known, std::size_t laneStride) {
    const std::size_t width = std::size_t(image.width()), rowBytes = image.rowBytes();
    std::uint8_t* rows[kLanes];
    alignas(16) std::uint16_t inner[kLanes], edge[kLanes];
    for (int k = 0; k < kLanes; ++k) {
        rows[k] = image.row(y + k);
        const unsigned vertical =
            sumKnownParts(image, y, k, Linked, known + std::size_t(k) * laneStride);
        inner[k] = reciprocalOf<Rule>(3 + vertical);
        edge[k] = reciprocalOf<Rule>(2 + vertical);
    }
    const __m128i innerReciprocal = _mm_load_si128(reinterpret_cast<const __m128i*>(inner));
    const __m128i edgeReciprocal = _mm_load_si128(reinterpret_cast<const __m128i*>(edge));
    const __m128i laneIndex = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i bound = _mm_set1_epi16(255);

    // Blocks of 24 values, eight pixels a lane, so the three components keep their chains in
    // registers across the unrolled block; each third of it is transposed in, run and
    // transposed out while it fits the registers.
    constexpr std::size_t kBlock = 3 * kLanes;
    const std::size_t steps = rowBytes + 3 * (kLanes - 1);
    __m128i chain[3] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    for (std::size_t first = 0; first < steps; first += kBlock) {
        const std::size_t step = first / 3;
        const bool allInner = step >= kLanes && step + kLanes + 1 < width;
        const bool allInside = first >= 3 * (kLanes - 1) && first + kBlock <= rowBytes;
#pragma GCC unroll 3
        for (std::size_t part = 0; part < 3; ++part) {
            const std::ptrdiff_t at = std::ptrdiff_t(first + kLanes * part);
            __m128i v[kLanes];
            for (int k = 0; k < kLanes; ++k)
                v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                    known + std::size_t(k) * laneStride + (at - 3 * k)));
            transpose8(v);
#pragma GCC unroll 8
            for (std::size_t e = 0; e < kLanes; ++e) {
                __m128i reciprocal = innerReciprocal;
                if (!allInner) {
                    const std::ptrdiff_t t = (at + std::ptrdiff_t(e)) / 3;
                    const __m128i atEdge = _mm_or_si128(
                        _mm_cmpeq_epi16(laneIndex, _mm_set1_epi16(laneAt(t))),
                        _mm_cmpeq_epi16(laneIndex,
                                        _mm_set1_epi16(laneAt(t - std::ptrdiff_t(width) + 1))));
                    reciprocal = _mm_or_si128(_mm_and_si128(atEdge, edgeReciprocal),
                                              _mm_andnot_si128(atEdge, innerReciprocal));
                }
                __m128i& value = chain[(kLanes * part + e) % 3];
                __m128i sum = _mm_add_epi16(v[e], value);
                if (Linked)
                    sum = _mm_add_epi16(sum, _mm_slli_si128(value, 2));
                if (Rule::scale == 2)
                    sum = _mm_slli_epi16(sum, 1);
                value = _mm_mulhi_epu16(sum, reciprocal);
                if (Rule::scale == 2)
                    value = _mm_min_epi16(value, bound);
                v[e] = value;
            }
            transpose8(v);
            if (allInside) {
#pragma GCC unroll 8
                for (int k = 0; k < kLanes; ++k)
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(rows[k] + (at - 3 * k)),
                                     _mm_packus_epi16(v[k], v[k]));
            } else {
                for (int k = 0; k < kLanes; ++k)
                    storeLaneClipped(_mm_packus_epi16(v[k], v[k]), rows[k], at - 3 * k, rowBytes);
            }
        }
    }
}

} // namespace

template <bool Linked, class Rule> int runRowsInLanes(Bitmap& image) {
    int y = 0;
    // A picture one pixel wide has sums of one term, whose reciprocal does not fit 16 bits.
    if (image.width() > 1 && image.height() >= kLanes) {
        const std::size_t laneStride = kLaneRoom + image.rowBytes() + kLaneRoom;
        std::vector<std::uint16_t> known(kLanes * laneStride);
        for (; y + kLanes <= image.height(); y += kLanes)
            runEightRows<Linked, Rule>(image, y, known.data() + kLaneRoom, laneStride);
    }
    return y;
}

#else

template <bool Linked, class Rule> int runRowsInLanes(Bitmap&) {
    return 0;
}

#endif

template int runRowsInLanes<false, Mean>(Bitmap&);
template int runRowsInLanes<true, Mean>(Bitmap&);
template int runRowsInLanes<true, DarkCloudRule>(Bitmap&);
template int runRowsInLanes<true, FlashRule>(Bitmap&);

} // namespace pix::blur
