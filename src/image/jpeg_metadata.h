#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pix {

// One marker segment of a JPEG file: its marker (0xE1 for APP1, 0xFE for a comment) and the
// bytes after its length field.
struct JpegSegment {
    std::uint8_t marker = 0;
    std::vector<std::uint8_t> data;
    friend bool operator==(const JpegSegment&, const JpegSegment&) = default;
};

// How much of a file's description a save carries over: all of it, all but where the
// picture was taken, or none (the ICC profile, which is colour, stays in every case).
enum class MetadataKept { All, NoLocation, None };

// What a JPEG file says about its picture besides the pixels: its EXIF, XMP, ICC profile,
// IPTC and comment segments in file order, and the orientation its EXIF gives (1 to 8). With
// them, what a save is to keep of them.
struct JpegMetadata {
    std::vector<JpegSegment> segments;
    int orientation = 1;
    // The frame's colour components: 4 for CMYK and YCCK, 0 when no frame header was read.
    int components = 0;
    // Set once an effect has made new pixels: the maker's note may hold a preview of the old.
    bool pixelsChanged = false;
    MetadataKept kept = MetadataKept::All;

    bool empty() const { return segments.empty(); }
};

// The metadata segments before the first scan: only those of the kinds above, so no other
// application segment (FlashPix, MPF, content credentials, extended XMP) is ever carried over.
// Walks the markers only, checking each length; never fails: whatever cannot be read is left
// out, a missing or damaged orientation is 1.
JpegMetadata readJpegMetadata(std::span<const std::uint8_t> file);

// The embedded ICC profile, its chunks joined in sequence order; empty when there is none or
// its chunks do not make up one whole profile.
std::vector<std::uint8_t> iccProfile(const JpegMetadata& metadata);

// The profile of the file's decoded pixels: the embedded one, except a CMYK profile, which the
// decoding spent turning them into sRGB, and any profile of a CMYK file (one of other colours
// describes no samples of it, and the pixels came by the plain formula).
std::vector<std::uint8_t> decodedPixelsProfile(const JpegMetadata& metadata);
// A description holding nothing but this ICC profile of RGB colours, in as many chunks as a
// JPEG file takes (a pasted picture's colours). Nothing for another kind of profile (the
// pixels are RGB), or one larger than 255 chunks.
JpegMetadata profileMetadata(std::span<const std::uint8_t> profile);

// Leaves out every ICC profile chunk, for pixels no longer in the space it describes.
void dropIccProfile(JpegMetadata& metadata);

// The segments a save of an upright width x height picture writes after the JFIF header, in
// the usual order: EXIF (Orientation 1, the new size, no thumbnail), XMP (orientation 1), an
// RGB ICC profile, the Photoshop resources (IPTC), comments; never a picture of the old
// pixels, and only as much as metadata.kept says (see exifForSave, xmpForSave and
// photoshopResourcesForSave).
std::vector<JpegSegment> segmentsForSave(const JpegMetadata& metadata, int width, int height);

} // namespace pix
