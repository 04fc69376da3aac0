#include "effects/running_blur.h"

#include "base/error.h"
#include "effects/working_image.h"

#include <array>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pix {

namespace {

// How a sum of count values becomes the new value: min(scale x sum div (scale x count +
// offset), 255). Only the flash ever reaches the bound.
struct Mean {
    static constexpr unsigned scale = 1;
    static constexpr int offset = 0;
};
struct DarkCloudRule {
    static constexpr unsigned scale = 1;
    static constexpr int offset = 1;
};
struct FlashRule {
    static constexpr unsigned scale = 2;
    static constexpr int offset = -1;
};

template <class Rule> unsigned divisorOf(unsigned count) {
    return unsigned(int(Rule::scale * count) + Rule::offset);
}

template <class Rule> unsigned ruleValue(unsigned count, unsigned sum) {
    const unsigned value = Rule::scale * sum / divisorOf<Rule>(count);
    return value > 255 ? 255 : value;
}

// Up to three neighbours across and two down.
constexpr int kMostTerms = 5;

// The new value of every sum of 1 to 5 terms: one load takes the place of the division on
// the chain of new left values that runs along each row.
class RuleTables {
  public:
    template <class Rule> static RuleTables of() {
        RuleTables tables;
        for (unsigned count = 1; count <= kMostTerms; ++count) {
            tables.values_[count].resize(255 * count + 1);
            for (unsigned sum = 0; sum <= 255 * count; ++sum)
                tables.values_[count][sum] = std::uint8_t(ruleValue<Rule>(count, sum));
        }
        return tables;
    }
    const std::uint8_t* operator[](int count) const { return values_[count].data(); }

  private:
    std::array<std::vector<std::uint8_t>, kMostTerms + 1> values_;
};

// Each byte of row plus the byte of its right neighbour (none for the last pixel) and the
// bytes below it in the given whole rows, one pass whatever their number.
template <int Whole>
void sumRow(std::uint16_t* sum, const std::uint8_t* row, std::size_t bytes,
            const std::uint8_t* const* whole) {
    const auto outside = [&](std::size_t i) {
        unsigned value = row[i];
        for (int w = 0; w < Whole; ++w)
            value += whole[w][i];
        return value;
    };
    for (std::size_t i = 0; i + 3 < bytes; ++i)
        sum[i] = std::uint16_t(outside(i) + row[i + 3]);
    for (std::size_t i = bytes - 3; i < bytes; ++i)
        sum[i] = std::uint16_t(outside(i));
}

void sumKnownParts(std::uint16_t* sum, const std::uint8_t* row, std::size_t bytes,
                   const std::uint8_t* const* whole, int wholeRows) {
    if (wholeRows == 2)
        sumRow<2>(sum, row, bytes, whole);
    else if (wholeRows == 1)
        sumRow<1>(sum, row, bytes, whole);
    else
        sumRow<0>(sum, row, bytes, whole);
}

// Rows y..y+Rows-1 run together. Everything in a pixel's sum but its new left neighbour (and,
// for a linked row under another of the band, its new upper one) is old or already final when
// the band starts, so those parts are summed first, a vector loop a row. The serial pass then
// keeps each row's new values in registers, and the out-of-order core overlaps the rows'
// chains: row k at column x waits only for row k - 1 at x. Linked rows take their upper and
// lower neighbours.
template <int Rows, bool Linked>
void runBand(Bitmap& image, int y, const RuleTables& tables, std::uint16_t* sums) {
    const std::size_t width = std::size_t(image.width()), rowBytes = image.rowBytes();
    // Locals the compiler can keep in registers: byte stores into the rows may alias anything
    // in memory and would force reloads.
    std::uint8_t* rows[Rows];
    const std::uint16_t* partial[Rows];
    const std::uint8_t *edge[Rows], *inner[Rows];
    for (int k = 0; k < Rows; ++k) {
        rows[k] = image.row(y + k);
        std::uint16_t* sum = sums + std::size_t(k) * rowBytes;
        partial[k] = sum;
        // Itself and its right neighbour; the row below (old) and, on the band's first row,
        // the row above (final).
        const bool above = Linked && (k > 0 || y > 0);
        const bool below = Linked && y + k + 1 < image.height();
        const std::uint8_t* whole[2] = {};
        int wholeRows = 0;
        if (Linked && k == 0 && y > 0)
            whole[wholeRows++] = image.row(y - 1);
        if (below)
            whole[wholeRows++] = image.row(y + k + 1);
        sumKnownParts(sum, rows[k], rowBytes, whole, wholeRows);
        const int vertical = int(above) + int(below);
        edge[k] = tables[(width == 1 ? 1 : 2) + vertical];
        inner[k] = tables[3 + vertical];
    }
    // Sums are machine words so they index the tables without widening, and every pointer
    // steps by one shared byte index.
    std::size_t left[Rows][3] = {};
    const auto pixels = [&]<bool HasLeft>(std::size_t i, const std::uint8_t* const* table) {
#pragma GCC unroll 8
        for (int k = 0; k < Rows; ++k)
#pragma GCC unroll 3
            for (std::size_t c = 0; c < 3; ++c) {
                std::size_t sum = partial[k][i + c];
                if (Linked && k > 0)
                    sum += left[k - 1][c];
                if (HasLeft)
                    sum += left[k][c];
                left[k][c] = table[k][sum];
                rows[k][i + c] = std::uint8_t(left[k][c]);
            }
    };
    pixels.template operator()<false>(0, edge);
    const std::size_t last = 3 * (width - 1);
    for (std::size_t i = 3; i < last; i += 3)
        pixels.template operator()<true>(i, inner);
    if (width > 1)
        pixels.template operator()<true>(last, edge);
}

#if defined(__SSE2__)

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
        const std::uint8_t* whole[2] = {};
        int wholeRows = 0;
        if (Linked && k == 0 && y > 0)
            whole[wholeRows++] = image.row(y - 1);
        const bool below = Linked && y + k + 1 < image.height();
        if (below)
            whole[wholeRows++] = image.row(y + k + 1);
        sumKnownParts(known + std::size_t(k) * laneStride, rows[k], rowBytes, whole, wholeRows);
        const unsigned vertical = Linked ? unsigned(y + k > 0) + unsigned(below) : 0;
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

#endif

// Two rows a band kept the chains busiest in measurements.
constexpr int kBandRows = 2;

template <bool Linked, class Rule> void runImage(Bitmap& image) {
    int y = 0;
#if defined(__SSE2__)
    // A picture one pixel wide has sums of one term, whose reciprocal does not fit 16 bits.
    if (image.width() > 1 && image.height() >= kLanes) {
        const std::size_t laneStride = kLaneRoom + image.rowBytes() + kLaneRoom;
        std::vector<std::uint16_t> known(kLanes * laneStride);
        for (; y + kLanes <= image.height(); y += kLanes)
            runEightRows<Linked, Rule>(image, y, known.data() + kLaneRoom, laneStride);
    }
#endif
    const RuleTables tables = RuleTables::of<Rule>();
    std::vector<std::uint16_t> sums(std::size_t(kBandRows) * image.rowBytes());
    for (; y + kBandRows <= image.height(); y += kBandRows)
        runBand<kBandRows, Linked>(image, y, tables, sums.data());
    for (; y < image.height(); ++y)
        runBand<1, Linked>(image, y, tables, sums.data());
}

template <class Rule> void runLinked(Bitmap& image) {
    requireWorkingImage(image);
    if (image.empty())
        return;
    if (image.height() == 1)
        throw Error("高さ1ピクセルの画像には上下の行がないため処理できません");
    runImage<true, Rule>(image);
}

} // namespace

void blurWeak(Bitmap& image) {
    requireWorkingImage(image);
    if (image.empty())
        return;
    runImage<false, Mean>(image);
}

void blurStrong(Bitmap& image) {
    runLinked<Mean>(image);
}

void darkCloud(Bitmap& image) {
    runLinked<DarkCloudRule>(image);
}

void flash(Bitmap& image) {
    runLinked<FlashRule>(image);
}

} // namespace pix
