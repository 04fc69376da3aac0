#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pix::test {

// Builds small BMP files for the decoder tests. Sizes and offsets follow from the parts given
// unless set on purpose.
struct BmpFile {
    // 12 is the OS/2 core header; 16 to 64 but 40, 52 and 56 are OS/2 2.x headers, of which
    // the fields beyond headerSize bytes are left out.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> masks; // inside headers of 52 bytes and more, else after it
    std::vector<PaletteEntry> palette;
    std::vector<std::uint8_t> pixels; // or the JPEG or PNG stream
    std::optional<std::uint32_t> pixelOffset;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> info;
        if (headerSize == 12) {
            put(info, 12, 4);
            put(info, std::uint32_t(width), 2);
            put(info, std::uint32_t(height), 2);
            put(info, 1, 2);
            put(info, bitCount, 2);
        } else {
            for (std::uint32_t v : {headerSize, std::uint32_t(width), std::uint32_t(height)})
                put(info, v, 4);
            put(info, 1, 2);
            put(info, bitCount, 2);
            for (std::uint32_t v :
                 {compression, std::uint32_t(pixels.size()), 0u, 0u, coloursUsed, 0u})
                put(info, v, 4);
        }
        for (std::uint32_t mask : masks)
            put(info, mask, 4);
        if (headerSize != 40)
            info.resize(headerSize);
        for (const PaletteEntry& entry : palette) {
            info.insert(info.end(), {entry.blue, entry.green, entry.red});
            if (headerSize != 12)
                info.push_back(0);
        }
        const std::uint32_t offset = pixelOffset.value_or(std::uint32_t(14 + info.size()));
        std::vector<std::uint8_t> file{'B', 'M'};
        put(file, std::uint32_t(14 + info.size() + pixels.size()), 4);
        put(file, 0, 4);
        put(file, offset, 4);
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }

    static void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(std::uint8_t(value >> (8 * i)));
    }
};

} // namespace pix::test
