#pragma once

#include <cstdint>
#include <vector>

namespace pix::test {

// A JPEG of three components whose coefficients are all zero (an even grey), written without a
// codec: every Huffman code is the single bit 0, so a 12000 x 12000 progressive file takes
// under a megabyte while libjpeg needs 864 MB of coefficients to decode it.
struct ZeroJpeg {
    enum class Scans { Single, OnePerComponent, Progressive };
    int width = 8;
    int height = 8;
    Scans scans = Scans::Single;
    int lumaSampling = 1; // 2: 4:2:0

    std::vector<std::uint8_t> bytes() const;
};

} // namespace pix::test
