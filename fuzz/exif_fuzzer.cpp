#include "image/exif_tiff.h"
#include "image/jpeg_metadata.h"
#include "image/photoshop_resources.h"

#include <cstddef>
#include <cstdint>

// The metadata readers and editors over any bytes: as a whole file (the segment walk, the ICC
// joining, the edit a save makes), as an EXIF block (with the XMP packet, IPTC record and
// Photoshop resources its directories may hold) and as Photoshop resources on their own.
// Nothing may crash, read out of bounds or hang; no failure is reported, by design.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    pix::JpegMetadata metadata = pix::readJpegMetadata(bytes);
    pix::iccProfile(metadata);
    pix::segmentsForSave(metadata, 4000, 3000);
    metadata.pixelsChanged = true;
    metadata.kept = pix::MetadataKept::NoLocation;
    pix::segmentsForSave(metadata, 4000, 3000);
    pix::exifOrientation(bytes);
    pix::exifForSave(bytes, 1, 65500);
    pix::exifForSave(bytes, 1, 65500, {.makerNote = false, .location = false});
    pix::photoshopResourcesForSave(bytes, false);
    return 0;
}
