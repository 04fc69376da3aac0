#include "io/memory_share.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace pix {

namespace {

// The number of the line "name: <number> kB"; nullopt when there is no such line.
std::optional<std::uint64_t> kibibytes(std::string_view text, std::string_view name) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(name) || line.substr(name.size()).find(':') != 0)
            continue;
        line.remove_prefix(name.size() + 1);
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        std::uint64_t value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || rest == line.data())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> availableMemoryPercent(std::string_view meminfo) {
    const std::optional<std::uint64_t> total = kibibytes(meminfo, "MemTotal");
    const std::optional<std::uint64_t> available = kibibytes(meminfo, "MemAvailable");
    // No machine holds 2^56 KiB; a larger figure is garbage, and refusing it keeps the
    // product below from overflowing.
    constexpr std::uint64_t kLargestTotal = std::uint64_t{1} << 56;
    if (!total || !available || *total == 0 || *total > kLargestTotal || *available > *total)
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
