#pragma once

#include "image/bitmap.h"

#include <cstdint>

// What the running blurs' row loops share: the rules that turn a sum into a new value, and the
// parts of each sum that are known before a row runs.
namespace pix::blur {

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

// Everything in the sums of row y + k, in a band of rows from y, that is old or already final
// when the band starts: each byte itself and its right neighbour (none for the last pixel);
// when linked, the byte below (old) and, on the band's first row, the byte above (final).
// Returns how many upper and lower neighbours the row's values take (none unless linked).
unsigned sumKnownParts(const Bitmap& image, int y, int k, bool linked, std::uint16_t* sum);

} // namespace pix::blur
