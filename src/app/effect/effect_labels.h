#pragma once

#include <string>

namespace pix {

// The text of Label2 after effect code ran with number (the amount of 21..23 and 31, the cell
// size of 24..29, ignored otherwise); empty for a code outside 1..34.
std::string effectLabel(int code, int number);

} // namespace pix
