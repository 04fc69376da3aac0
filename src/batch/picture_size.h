#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pix::batch {

struct PictureSize {
    std::int64_t width = 0, height = 0;
    std::int64_t fileBytes = 0;
};

// The pixel size a JPEG (its frame header) or BMP (its information header) file declares, by
// the path's extension, read without decoding; nullopt when the file cannot be read or does
// not say. Only a guide for planning: the decoder still checks everything.
std::optional<PictureSize> probePictureSize(const std::string& path);

} // namespace pix::batch
