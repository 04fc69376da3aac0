#pragma once

#include <string>

namespace pix {

// The text of Label2 after effect code ran with number (the amount or cell size of the effects
// that ask one, ignored otherwise); empty for a code no effect has.
std::string effectLabel(int code, int number);

} // namespace pix
