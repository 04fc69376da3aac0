#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pix {

// The XMP packet (the XML after the APP1 signature) a save writes: the same properties less
// every picture of the old pixels (the thumbnails, a phone's portrait and depth images) and the
// descriptions of what a save leaves out of the file (items appended after the picture, motion
// photos, gain maps, extended packets), with tiff:Orientation 1. Without location, also the GPS
// and place properties. Properties are matched by namespace URI and name, whatever the prefix.
// Nothing when the packet is not well-formed XML or declares a document type: what cannot be
// read cannot be cleaned.
std::optional<std::string> xmpForSave(std::string_view packet, bool keepLocation);

} // namespace pix
