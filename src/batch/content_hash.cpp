/*
 * Computes a 64-bit FNV-1a hash of a file, reading it in pieces of 1 MiB so that its size does not
 * matter for memory.
 */
#include "batch/content_hash.h"

#include "base/error.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace pix::batch {

std::string contentHash(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error(path + " を読めません");
    std::uint64_t hash = 0xcbf29ce484222325;
    std::vector<char> chunk(1 << 20);
    // A short last read fails but still has bytes in gcount, so they are hashed too. An empty file
    // keeps the starting value.
    while (file.read(chunk.data(), std::streamsize(chunk.size())) || file.gcount() > 0) {
        for (std::streamsize i = 0; i < file.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(chunk[std::size_t(i)])) * 0x100000001b3;
        if (file.eof())
            break;
    }
    if (file.bad())
        throw Error(path + " を読めません");
    char text[40];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace pix::batch
