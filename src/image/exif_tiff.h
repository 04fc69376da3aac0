#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pix {

// The EXIF block of a JPEG file is a small TIFF structure (byte order, then directories of
// tagged entries). These walk only the two directories a picture's own description lives in
// (IFD0 with its EXIF sub-directory) and the thumbnail's (IFD1), checking every offset and
// count against the block before reading: the bytes come from outside.

// The Orientation tag (1 to 8) of a block that starts at the TIFF header (after "Exif\0\0").
// 1, as stored, when the tag is missing, out of range or the block is damaged.
int exifOrientation(std::span<const std::uint8_t> tiff);

// A copy of the block fit for an upright picture of width x height: Orientation 1, the pixel
// dimension tags set to that size, the thumbnail unlinked and its bytes cleared (cut off when
// they end the block). Nothing when the block is too damaged to edit safely.
std::optional<std::vector<std::uint8_t>> exifForSave(std::span<const std::uint8_t> tiff, int width,
                                                     int height);

} // namespace pix
