#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pix::test {

// The profile of a PNG's iCCP chunk, inflated; nullopt when the file has none (or is cut off).
inline std::optional<std::vector<std::uint8_t>> pngIccProfile(std::span<const std::uint8_t> png) {
    auto big = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
               std::uint32_t(png[at + 2]) << 8 | png[at + 3];
    };
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = big(at);
        if (at + 12 + length > png.size())
            return std::nullopt;
        const std::string type(png.begin() + std::ptrdiff_t(at + 4),
                               png.begin() + std::ptrdiff_t(at + 8));
        if (type == "iCCP") {
            // Name, its zero, the compression method, then the zlib stream.
            const std::uint8_t* data = png.data() + at + 8;
            std::size_t name = 0;
            while (name < length && data[name] != 0)
                ++name;
            if (name + 2 > length)
                return std::nullopt;
            std::vector<std::uint8_t> profile(1 << 20);
            uLongf size = uLongf(profile.size());
            if (uncompress(profile.data(), &size, data + name + 2, uLong(length - name - 2)) !=
                Z_OK)
                return std::nullopt;
            profile.resize(size);
            return profile;
        }
        at += 12 + length;
    }
    return std::nullopt;
}

} // namespace pix::test
