#include "effects/running_blur.h"

#include "base/error.h"
#include "effects/working_image.h"

#include <array>
#include <cstddef>
#include <vector>

namespace pix {

namespace {

// How a sum of count values becomes the new value.
struct Mean {
    static unsigned of(unsigned count, unsigned sum) { return sum / count; }
};
struct DarkCloudRule {
    static unsigned of(unsigned count, unsigned sum) { return sum / (count + 1); }
};
struct FlashRule {
    static unsigned of(unsigned count, unsigned sum) {
        const unsigned value = 2 * sum / (2 * count - 1);
        return value > 255 ? 255 : value;
    }
};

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
                tables.values_[count][sum] = std::uint8_t(Rule::of(count, sum));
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
    unsigned left[Rows][3] = {};
    const auto pixels = [&]<bool HasLeft>(std::size_t x, const std::uint8_t* const* table) {
#pragma GCC unroll 8
        for (int k = 0; k < Rows; ++k)
#pragma GCC unroll 3
            for (std::size_t c = 0; c < 3; ++c) {
                unsigned sum = partial[k][3 * x + c];
                if (HasLeft)
                    sum += left[k][c];
                if (Linked && k > 0)
                    sum += left[k - 1][c];
                left[k][c] = table[k][sum];
                rows[k][3 * x + c] = std::uint8_t(left[k][c]);
            }
    };
    pixels.template operator()<false>(0, edge);
    for (std::size_t x = 1; x + 1 < width; ++x)
        pixels.template operator()<true>(x, inner);
    if (width > 1)
        pixels.template operator()<true>(width - 1, edge);
}

// Two rows a band kept the chains busiest in measurements.
constexpr int kBandRows = 2;

template <bool Linked> void runImage(Bitmap& image, const RuleTables& tables) {
    std::vector<std::uint16_t> sums(std::size_t(kBandRows) * image.rowBytes());
    int y = 0;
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
    runImage<true>(image, RuleTables::of<Rule>());
}

} // namespace

void blurWeak(Bitmap& image) {
    requireWorkingImage(image);
    if (image.empty())
        return;
    runImage<false>(image, RuleTables::of<Mean>());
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
