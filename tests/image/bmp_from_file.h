#pragma once

#include "image/bmp_codec.h"
#include "io/file_io.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace pix::test {

// The bytes decoded as a file on disk is: read from it a strip at a time.
inline Bitmap decodeBmpFromFile(const std::vector<std::uint8_t>& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pixmoira-bmp-" + std::to_string(::getpid()) + ".bmp"))
                                 .string();
    writeFileAtomically(path, bytes);
    struct Removal {
        std::string path;
        ~Removal() { std::filesystem::remove(path); }
    } removal{path};
    const ReadableFile file(path);
    return decodeBmp(BmpBytes(file));
}

} // namespace pix::test
