#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pix {

// The EXIF block of a JPEG file is a small TIFF structure (byte order, then directories of
// tagged entries). These walk only the directories a picture's own description lives in (IFD0
// with its EXIF, GPS and interoperability sub-directories), checking every offset and count
// against the block before reading: the bytes come from outside.

// The Orientation tag (1 to 8) of a block that starts at the TIFF header (after "Exif\0\0").
// 1, as stored, when the tag is missing, out of range or the block is damaged.
int exifOrientation(std::span<const std::uint8_t> tiff);

// What of a block a save keeps besides the picture's own description: the maker's note (which
// may hold a preview of the old pixels), and the GPS directory with the place names of the
// XMP packet and IPTC record the block holds.
struct ExifKept {
    bool makerNote = true;
    bool location = true;
};

// A copy of the block fit for an upright picture of width x height: Orientation 1, the pixel
// dimension tags set to that size, the thumbnail unlinked, the maker's note and the GPS
// directory unlinked unless kept. An XMP packet, IPTC record or Photoshop resources that IFD0
// or the EXIF directory holds is cleaned as its own segment would be (xmpForSave, iptcForSave,
// photoshopResourcesForSave) and stays where it was, or goes when it cannot be. Every byte no
// kept directory reaches is cleared (cut off at the end), so nothing unlinked, and no picture
// kept beside the tags, goes out; what stays keeps its offset, as a maker's note may count from
// the block's start. Nothing when the block is too damaged to edit safely.
std::optional<std::vector<std::uint8_t>> exifForSave(std::span<const std::uint8_t> tiff, int width,
                                                     int height, ExifKept kept = {});

} // namespace pix
