#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pix::test {

// Builds small PNG streams for the decoder tests: the header, an optional palette, the rows
// in one IDAT as uncompressed deflate blocks, and the end. Each row is given without its
// filter byte.
struct PngFile {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t bitDepth = 8;
    std::uint8_t colourType = 2;       // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    std::vector<std::uint8_t> palette; // red, green, blue, ...
    std::vector<std::vector<std::uint8_t>> rows;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        putBig(header, width);
        putBig(header, height);
        header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
        chunk(file, "IHDR", header);
        if (!palette.empty())
            chunk(file, "PLTE", palette);
        chunk(file, "IDAT", zlibStored());
        chunk(file, "IEND", {});
        return file;
    }

  private:
    static void putBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(value >> shift));
    }

    static std::uint32_t crc32(const std::vector<std::uint8_t>& bytes) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (std::uint8_t byte : bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    }

    static void chunk(std::vector<std::uint8_t>& out, const std::string& type,
                      const std::vector<std::uint8_t>& data) {
        putBig(out, std::uint32_t(data.size()));
        std::vector<std::uint8_t> typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        putBig(out, crc32(typed));
    }

    // The filtered rows (filter 0) in one final stored block; test pictures stay far below
    // the block limit of 65535 bytes.
    std::vector<std::uint8_t> zlibStored() const {
        std::vector<std::uint8_t> raw;
        for (const auto& row : rows) {
            raw.push_back(0);
            raw.insert(raw.end(), row.begin(), row.end());
        }
        const auto size = std::uint16_t(raw.size());
        const auto inverse = std::uint16_t(~size);
        std::vector<std::uint8_t> out = {0x78,
                                         0x01,
                                         1,
                                         std::uint8_t(size),
                                         std::uint8_t(size >> 8),
                                         std::uint8_t(inverse),
                                         std::uint8_t(inverse >> 8)};
        out.insert(out.end(), raw.begin(), raw.end());
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t byte : raw) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        putBig(out, b << 16 | a);
        return out;
    }
};

} // namespace pix::test
