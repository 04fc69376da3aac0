#include "effects/running_blur.h"

#include "base/error.h"
#include "effects/working_image.h"

#include <cstddef>

namespace pix {

namespace {

// How a sum of Count values becomes the new value; Count is a constant of each loop so the
// division compiles to a multiplication.
struct Mean {
    template <int Count> static int of(int sum) { return sum / Count; }
};
struct DarkCloudRule {
    template <int Count> static int of(int sum) { return sum / (Count + 1); }
};
struct FlashRule {
    template <int Count> static int of(int sum) {
        const int value = 2 * sum / (2 * Count - 1);
        return value > 255 ? 255 : value;
    }
};

// One row of the running neighbourhood: left is the value just written (kept in a register,
// not read back), right the unchanged next pixel, above/below the same pixel of the
// neighbouring rows when they are taken.
template <class Rule, bool Above, bool Below>
void runRow(std::uint8_t* row, const std::uint8_t* above, const std::uint8_t* below, int width) {
    constexpr int vertical = 1 + int(Above) + int(Below);
    const auto column = [&](std::size_t i) {
        int sum = row[i];
        if constexpr (Above)
            sum += above[i];
        if constexpr (Below)
            sum += below[i];
        return sum;
    };
    if (width == 1) {
        for (std::size_t c = 0; c < 3; ++c)
            row[c] = std::uint8_t(Rule::template of<vertical>(column(c)));
        return;
    }
    int left[3];
    for (std::size_t c = 0; c < 3; ++c) {
        left[c] = Rule::template of<vertical + 1>(column(c) + row[3 + c]);
        row[c] = std::uint8_t(left[c]);
    }
    const std::size_t last = 3 * std::size_t(width - 1);
    for (std::size_t i = 3; i < last; i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            left[c] = Rule::template of<vertical + 2>(left[c] + column(i + c) + row[i + 3 + c]);
            row[i + c] = std::uint8_t(left[c]);
        }
    }
    for (std::size_t c = 0; c < 3; ++c)
        row[last + c] = std::uint8_t(Rule::template of<vertical + 1>(left[c] + column(last + c)));
}

template <class Rule> void runImage(Bitmap& image) {
    requireWorkingImage(image);
    const int width = image.width(), height = image.height();
    if (image.empty())
        return;
    if (height == 1)
        throw Error("高さ1ピクセルの画像には上下の行がないため処理できません");
    runRow<Rule, false, true>(image.row(0), nullptr, image.row(1), width);
    for (int y = 1; y < height - 1; ++y)
        runRow<Rule, true, true>(image.row(y), image.row(y - 1), image.row(y + 1), width);
    runRow<Rule, true, false>(image.row(height - 1), image.row(height - 2), nullptr, width);
}

} // namespace

void blurWeak(Bitmap& image) {
    requireWorkingImage(image);
    if (image.empty())
        return;
    for (int y = 0; y < image.height(); ++y)
        runRow<Mean, false, false>(image.row(y), nullptr, nullptr, image.width());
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
