#pragma once

#include "base/error.h"
#include "image/bmp_file_builder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pix::test {

// AddressSanitizer reserves terabytes of address space, so no RLIMIT_AS can be set under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A legal 102-byte run-length BMP that claims 16389 x 15875 pixels (inside the pixel limit) and
// ends after a few runs: the rest of its 254 MB canvas is background.
inline std::vector<std::uint8_t> hugeRunLengthBmp() {
    BmpFile file;
    file.width = 16389;
    file.height = 15875;
    file.bitCount = 8;
    file.compression = 1; // BI_RLE8
    file.coloursUsed = 2;
    file.palette = {{0, 0, 0}, {255, 255, 255}};
    for (int run = 0; run < 19; ++run)
        file.pixels.insert(file.pixels.end(), {255, 1});
    file.pixels.insert(file.pixels.end(), {0, 1}); // end of bitmap
    return file.bytes();
}

// "fits" when action runs through, else the text of the memory refusal it throws.
inline std::string refusal(const std::function<void()>& action) {
    try {
        action();
        return "fits";
    } catch (const OutOfMemoryError& error) {
        return error.what();
    }
}

} // namespace pix::test
