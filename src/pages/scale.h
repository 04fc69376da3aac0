#pragma once

#include <string_view>

namespace pix {

// The display size for a 100-percent size and a percent text: base x (percent / 100) in double
// precision, rounded to the nearest integer with halves to the even neighbour. Throws
// pix::Error when the text is not a number.
int Scaled(int base, std::string_view percentText);

} // namespace pix
