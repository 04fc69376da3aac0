/*
 * Writes black BMP and PNG files of large dimensions without holding their pixels in memory. The
 * BMP is a header whose file is then lengthened with zeros. The PNG is compressed row by row from
 * one black row, and each filled buffer goes out as a chunk of its own.
 */
#include "support/large_files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace pix::test {

namespace {

// Lowest byte first, as BMP stores numbers: 54 in four bytes is 36 00 00 00.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Highest byte first, as PNG stores numbers.
void putBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::ofstream& out, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes;
    putBig(bytes, std::uint32_t(data.size()));
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the four length bytes. A chunk without
    // data thus takes 12 bytes: length, type and checksum.
    putBig(bytes, std::uint32_t(crc32(0, bytes.data() + 4, uInt(bytes.size() - 4))));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

void writeBlackBmp(const std::string& path, int width, int height) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    const std::uint64_t pixelBytes = std::uint64_t(rowBytes) * std::uint32_t(height);
    std::vector<std::uint8_t> header = {'B', 'M'};
    // The header has 32 bits for the file size, so 54 + pixelBytes has to stay below 4 GB for the
    // field to be right.
    putLittle(header, std::uint32_t(54 + pixelBytes), 4);
    putLittle(header, 0, 4);
    putLittle(header, 54, 4);
    putLittle(header, 40, 4);
    putLittle(header, std::uint32_t(width), 4);
    putLittle(header, std::uint32_t(height), 4);
    putLittle(header, 1, 2);
    putLittle(header, 24, 2);
    putLittle(header, 0, 4);
    putLittle(header, std::uint32_t(pixelBytes), 4);
    putLittle(header, 0, 16);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    }
    // The stream is closed by the block above, so the header is on disk before the file grows. The
    // added bytes read as zeros, which are black pixels.
    std::filesystem::resize_file(path, 54 + pixelBytes);
}

void writeBlackPng(const std::string& path, int width, int height) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("\x89PNG\r\n\x1A\n", 8);
    std::vector<std::uint8_t> header;
    putBig(header, std::uint32_t(width));
    putBig(header, std::uint32_t(height));
    // Eight bits a channel, RGB without alpha, then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(out, "IHDR", header);

    const std::vector<std::uint8_t> row(std::size_t(width) * 3 + 1, 0); // filter 0, black
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("deflateInit");
    std::vector<std::uint8_t> compressed(std::size_t(1) << 20);
    // One round more than there are rows: the last has no input and only tells zlib to finish.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        int result = Z_OK;
        do {
            stream.next_out = compressed.data();
            stream.avail_out = uInt(compressed.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // zlib often keeps a row back and produces nothing yet, and then no chunk is written.
            const std::size_t made = compressed.size() - stream.avail_out;
            if (made > 0)
                putChunk(out, "IDAT",
                         {compressed.begin(), compressed.begin() + std::ptrdiff_t(made)});
        } while (stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    putChunk(out, "IEND", {});
}

} // namespace pix::test
