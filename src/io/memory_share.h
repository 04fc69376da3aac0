#pragma once

#include <optional>
#include <string_view>

namespace pix {

// The share of memory available in whole percent, rounded down: MemAvailable of MemTotal in
// the text of /proc/meminfo. nullopt when either line is missing or malformed.
std::optional<int> availableMemoryPercent(std::string_view meminfo);

// The same from this system's /proc/meminfo; nullopt when it cannot be read.
std::optional<int> availableMemoryPercent();

} // namespace pix
