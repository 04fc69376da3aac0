#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pix {

// The resources of an APP13 "Photoshop 3.0" segment (the bytes after its signature) a save
// writes: only those known to describe the picture without holding pixels (the IPTC record,
// resolution, copyright, captions, URLs), and in the IPTC record only the envelope and the
// descriptive datasets, never the preview or the object itself. Without location, also no
// place names in the IPTC record. Thumbnails and every other resource are left out; a
// resource or dataset that runs past its end ends the reading. Nothing when none is left.
std::optional<std::vector<std::uint8_t>>
photoshopResourcesForSave(std::span<const std::uint8_t> resources, bool keepLocation);

// An IPTC record (its datasets, as the IPTC resource or an EXIF block's IPTC-NAA tag holds
// it) as a save writes it: the envelope and the descriptive datasets, the place names only
// with location, zeros after the last dataset kept as padding. A dataset that runs past the
// end ends the reading. Empty when nothing is left.
std::vector<std::uint8_t> iptcForSave(std::span<const std::uint8_t> record, bool keepLocation);

} // namespace pix
