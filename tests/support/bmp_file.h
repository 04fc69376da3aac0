#pragma once

#include "image/bmp_codec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pix::test {

// A bitmap as the BMP file a save writes, in one run of bytes.
inline std::vector<std::uint8_t> bmpFile(const Bitmap& bitmap) {
    const FilePieces file = bmpFilePieces(bitmap);
    std::vector<std::uint8_t> bytes;
    for (std::span<const std::uint8_t> piece : file.pieces())
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

} // namespace pix::test
