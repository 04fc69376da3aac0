#include "effects/running_blur.h"

#include "base/error.h"
#include "effects/working_image.h"

#include <cstddef>
#include <utility>

namespace pix {

namespace {

// How a sum of Count values becomes the new value; Count is a constant of each call so the
// division compiles to a multiplication, unsigned so it needs no sign fix-up.
struct Mean {
    template <unsigned Count> static unsigned of(unsigned sum) { return sum / Count; }
};
struct DarkCloudRule {
    template <unsigned Count> static unsigned of(unsigned sum) { return sum / (Count + 1); }
};
struct FlashRule {
    template <unsigned Count> static unsigned of(unsigned sum) {
        const unsigned value = 2 * sum / (2 * Count - 1);
        return value > 255 ? 255 : value;
    }
};

// A band of Rows rows run as a wavefront, each row one pixel behind the row above it, so the
// chains of new left values of all rows and components are in flight together. Only
// unlinked rows (blurred across only) share a band; a linked row takes its upper (Above) and
// lower (Below) neighbours and runs alone.
template <class Rule, int Rows, bool Linked, bool Above, bool Below> class Band {
    static_assert(!Linked || Rows == 1);

  public:
    Band(std::uint8_t* top, std::size_t rowBytes, int width)
        : top_(top), rowBytes_(rowBytes), width_(width) {}

    void run() {
        // Local, not a member: the byte stores could alias a member and force reloads.
        Lefts left{};
        const int steps = width_ + Rows - 1;
        int s = 0;
        for (; s < steps && s < Rows; ++s)
            step<true>(s, left);
        for (; s < width_ - 1; ++s)
            step<false>(s, left);
        for (; s < steps; ++s)
            step<true>(s, left);
    }

  private:
    using Lefts = unsigned[Rows][3]; // the new left value of each row and component

    // How many of the upper and lower neighbours a row takes.
    static constexpr unsigned vertical = unsigned(Linked && Above) + unsigned(Linked && Below);

    // Row k at column s - k.
    template <bool Edges> [[gnu::always_inline]] void step(int s, Lefts& left) {
        [&]<int... K>(std::integer_sequence<int, K...>) {
            (onRow<Edges, Rows - 1 - K>(s, left), ...);
        }
        (std::make_integer_sequence<int, Rows>{});
    }

    template <bool Edges, int k> [[gnu::always_inline]] void onRow(int s, Lefts& left) {
        const int x = s - k;
        if constexpr (Edges) {
            if (x < 0 || x >= width_)
                return;
            if (width_ == 1)
                pixel<k, false, false>(0, left);
            else if (x == 0)
                pixel<k, false, true>(0, left);
            else if (x == width_ - 1)
                pixel<k, true, false>(std::size_t(x), left);
            else
                pixel<k, true, true>(std::size_t(x), left);
        } else {
            pixel<k, true, true>(std::size_t(x), left);
        }
    }

    template <int k, bool Left, bool Right>
    [[gnu::always_inline]] void pixel(std::size_t x, Lefts& left) {
        std::uint8_t* row = top_ + std::size_t(k) * rowBytes_ + 3 * x;
#pragma GCC unroll 3
        for (std::size_t c = 0; c < 3; ++c) {
            unsigned sum = row[c];
            if constexpr (Right)
                sum += row[3 + c];
            if constexpr (Linked && Above)
                sum += (row - rowBytes_)[c];
            if constexpr (Linked && Below)
                sum += row[c + rowBytes_];
            if constexpr (Left)
                sum += left[k][c];
            constexpr unsigned across = 1 + unsigned(Left) + unsigned(Right);
            const unsigned value = Rule::template of<across + vertical>(sum);
            left[k][c] = value;
            row[c] = std::uint8_t(value);
        }
    }

    std::uint8_t* top_;
    std::size_t rowBytes_;
    int width_;
};

template <class Rule, int Rows, bool Linked, bool Above, bool Below>
void runBand(Bitmap& image, int y) {
    Band<Rule, Rows, Linked, Above, Below>(image.row(y), image.rowBytes(), image.width()).run();
}

// Bands of independent rows for the weak blur; linked rows measured fastest one at a time.
constexpr int kWeakBand = 2;

template <class Rule> void runImage(Bitmap& image) {
    requireWorkingImage(image);
    const int height = image.height();
    if (image.empty())
        return;
    if (height == 1)
        throw Error("高さ1ピクセルの画像には上下の行がないため処理できません");
    runBand<Rule, 1, true, false, true>(image, 0);
    for (int y = 1; y < height - 1; ++y)
        runBand<Rule, 1, true, true, true>(image, y);
    runBand<Rule, 1, true, true, false>(image, height - 1);
}

} // namespace

void blurWeak(Bitmap& image) {
    requireWorkingImage(image);
    if (image.empty())
        return;
    int y = 0;
    for (; y + kWeakBand <= image.height(); y += kWeakBand)
        runBand<Mean, kWeakBand, false, false, false>(image, y);
    for (; y < image.height(); ++y)
        runBand<Mean, 1, false, false, false>(image, y);
}

void blurStrong(Bitmap& image) {
    runImage<Mean>(image);
}

void darkCloud(Bitmap& image) {
    runImage<DarkCloudRule>(image);
}

void flash(Bitmap& image) {
    runImage<FlashRule>(image);
}

} // namespace pix
