/*
 * Turns a percent text into a display size: trims spaces and one plus sign, parses strictly,
 * multiplies, rounds, and throws when the text or the result is unusable.
 */
#include "pages/scale.h"

#include "base/error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pix {

int Scaled(int base, std::string_view percentText) {
    std::string_view digits = percentText;
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // "+-5" is no number, though from_chars would read the rest as -5.
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits = {};
    }
    double percent = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
    // The whole text must be used up, so "50%" is refused; from_chars also accepts "inf" and
    // "nan", which isfinite stops.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(percent))
        throw Error("'" + std::string(percentText) + "' は正しい数値ではありません。");
    const double quotient = percent / 100.0;
    // Base 5 at "50" gives 2.5 and rounds to 2, base 7 gives 3.5 and rounds to 4.
    const double product = double(base) * quotient;
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(product);
    // Tested while still a double, because converting a value outside int's range is undefined.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw Error("表示サイズが大きすぎます。");
    return int(rounded);
}

} // namespace pix
