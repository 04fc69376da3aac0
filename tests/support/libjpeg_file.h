/*
 * Builds JPEG files in memory: one function encodes raw samples through libjpeg, the other splices
 * a colour profile into a finished file. The second works on bytes alone, so it takes the first
 * one's result as well as a JPEG from another encoder.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <vector>

namespace pix::test {

// A JPEG made by libjpeg itself from samples of the given colour space; configure may change
// the settings after the defaults and quality 100 are set.
inline std::vector<std::uint8_t>
libjpegFile(const std::vector<std::uint8_t>& samples, int width, int height, J_COLOR_SPACE space,
            int components, const std::function<void(jpeg_compress_struct&)>& configure) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal error, so a caller gets no error back from
    // a bad setting.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer with malloc and may replace it as it grows, so buffer and size
    // are read only after finishing, and free releases it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, which must be set before; configure comes after them
    // so that its changes win.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are packed without padding: at width 10 with 3 components, row 4 starts at byte
        // 120.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) + std::size_t(info.next_scanline) *
                                                                  std::size_t(width) *
                                                                  std::size_t(components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// file with profile embedded after its start marker, in APP2 chunks of at most 65519 bytes.
inline std::vector<std::uint8_t> withIccProfile(const std::vector<std::uint8_t>& file,
                                                const std::vector<std::uint8_t>& profile) {
    constexpr std::size_t kChunk = 65519;
    // Rounds up: 70000 bytes make two chunks, of 65519 and 4481. An empty profile makes none and
    // leaves the file as it was.
    const std::size_t count = (profile.size() + kChunk - 1) / kChunk;
    std::vector<std::uint8_t> segments;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = std::min(kChunk, profile.size() - i * kChunk);
        // The length counts its own two bytes, the signature and the two numbering bytes; a full
        // chunk gives 65535, the most that 16 bits hold.
        const std::size_t length = 2 + 12 + 2 + size;
        segments.insert(segments.end(),
                        {0xFF, 0xE2, std::uint8_t(length >> 8), std::uint8_t(length)});
        const char signature[] = "ICC_PROFILE";
        // Twelve bytes take in the terminating zero, which belongs to the signature.
        segments.insert(segments.end(), signature, signature + 12);
        // Chunks count from 1, and number and total have one byte each, so a profile may need at
        // most 255.
        segments.push_back(std::uint8_t(i + 1));
        segments.push_back(std::uint8_t(count));
        segments.insert(segments.end(), profile.begin() + std::ptrdiff_t(i * kChunk),
                        profile.begin() + std::ptrdiff_t(i * kChunk + size));
    }
    std::vector<std::uint8_t> result;
    result.reserve(file.size() + segments.size());
    // The first two bytes are the start marker, which must stay in front.
    result.insert(result.end(), file.begin(), file.begin() + 2);
    result.insert(result.end(), segments.begin(), segments.end());
    result.insert(result.end(), file.begin() + 2, file.end());
    return result;
}

} // namespace pix::test
