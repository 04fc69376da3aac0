#include "effects/running_blur.h"

#include "base/error.h"
#include "effects/running_blur_lanes.h"
#include "effects/running_blur_parts.h"
#include "effects/working_image.h"

#include <array>
#include <cstddef>
#include <vector>

namespace pix {

namespace {

using namespace blur;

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
        const unsigned vertical = sumKnownParts(image, y, k, Linked, sum);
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

// Two rows a band kept the chains busiest in measurements.
constexpr int kBandRows = 2;

template <bool Linked, class Rule> void runImage(Bitmap& image) {
    // Bands of eight rows run in vector lanes; the rows below the last of them, and every row
    // of a picture one pixel wide, run here.
    int y = runRowsInLanes<Linked, Rule>(image);
    if (y == image.height())
        return;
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
        throw Error("高さ1ピクセルの画像には上下の行がないため処理できません。");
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
