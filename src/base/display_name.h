#pragma once

#include <string>
#include <string_view>

namespace pix {

// A path as a person reads it, in UTF-8, component by component: a name that is UTF-8 as it
// is; else decoded as CP932 (the code page of Japanese archives) when it is that; else with
// each byte that is no UTF-8 shown as \xNN. For showing only: files are found by their bytes.
std::string displayName(std::string_view path);

} // namespace pix
