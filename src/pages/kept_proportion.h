#pragma once

#include <cstdint>
#include <optional>

namespace pix {

// The other side of a display that keeps its present proportions when one side becomes
// `side`: side / presentSide * presentOther, each step rounded to a 64-bit significand (to
// nearest, ties to even, as the x87 extended format does), the product then truncated toward
// zero. Computed with integers, so every machine gives the same result whatever its long
// double is. Because of the rounding, a whole result can land just below: 1 / 41 * 41 is 0.
// nullopt when presentSide is 0 (a division by zero).
std::optional<std::int64_t> keptProportion(int side, int presentSide, int presentOther);

} // namespace pix
