#include "io/memory_share.h"

#include "io/memory_texts.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace pix {

std::optional<int> availableMemoryPercent(std::string_view meminfo) {
    const std::optional<std::int64_t> total = numberField(meminfo, "MemTotal:");
    const std::optional<std::int64_t> available = numberField(meminfo, "MemAvailable:");
    // No machine holds 2^56 KiB; a larger figure is garbage, and refusing it keeps the
    // product below from overflowing.
    constexpr std::int64_t kLargestTotal = std::int64_t{1} << 56;
    if (!total || !available || *total <= 0 || *available < 0 || *total > kLargestTotal ||
        *available > *total)
        return std::nullopt;
    return int(*available * 100 / *total);
}

std::optional<int> availableMemoryPercent() {
    std::ifstream file("/proc/meminfo");
    if (!file)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return availableMemoryPercent(text);
}

} // namespace pix
