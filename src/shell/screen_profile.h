#pragma once

#include <cstdint>
#include <vector>

namespace pix {

// The ICC profile the desktop publishes for the monitor (the X11 root window's _ICC_PROFILE
// property, as colour managers set it); empty when there is none or no X11 display.
std::vector<std::uint8_t> screenProfile();

} // namespace pix
