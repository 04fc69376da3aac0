#pragma once

#include "image/jpeg_metadata.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace pix {

// A failed comparison shows the segment's marker and its bytes, printable ones as text.
inline void PrintTo(const JpegSegment& segment, std::ostream* out) {
    *out << "marker " << int(segment.marker) << " \"";
    for (const std::uint8_t byte : segment.data)
        if (byte >= 0x20 && byte < 0x7F)
            *out << char(byte);
        else
            *out << "\\x"
                 << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
    *out << '"';
}

} // namespace pix

namespace pix::test {

using Bytes = std::vector<std::uint8_t>;

// An entry a test adds to a directory of an EXIF block: its tag, type (1 BYTE, 4 LONG, 7
// UNDEFINED) and values, as many whole ones as the bytes hold, more than four bytes of them.
struct ExifEntry {
    std::uint16_t tag = 0, type = 7;
    Bytes value;
};

// A camera's EXIF block (little-endian TIFF): IFD0 with make, model, orientation, the entries
// given and the pointers to the EXIF and GPS directories, the EXIF directory with the entries
// given, the date taken, the maker's note when one is given and the pixel dimensions, a GPS
// directory with a latitude, and IFD1 with a JPEG thumbnail at the end. The values of the
// entries given come right after the strings, before the directories. The offsets of the
// fields a save must change are kept for the tests.
struct ExifBlock {
    Bytes tiff;
    std::size_t orientationAt = 0, pixelXAt = 0, pixelYAt = 0, ifd1LinkAt = 0, ifd1At = 0,
                thumbnailAt = 0, makerNoteAt = 0, exifAt = 0;
    std::vector<std::size_t> addedEntryAt; // of the entries given, IFD0's first

    explicit ExifBlock(int orientation, int width = 640, int height = 480,
                       const Bytes& makerNote = {}, const std::vector<ExifEntry>& ifd0Added = {},
                       const std::vector<ExifEntry>& exifAdded = {}) {
        put32(0x002A4949); // "II", 42
        put32(8);
        // IFD0, then the strings, the values of the entries given, then the EXIF, GPS and
        // first directories, each followed by its values.
        const std::uint32_t ifd0Entries = 5 + std::uint32_t(ifd0Added.size());
        const std::uint32_t exifEntries =
            (makerNote.empty() ? 3 : 4) + std::uint32_t(exifAdded.size());
        const std::uint32_t ifd0 = 8, strings = ifd0 + 2 + ifd0Entries * 12 + 4;
        std::uint32_t addedValues = strings + 16, addedEnd = addedValues;
        for (const std::vector<ExifEntry>* added : {&ifd0Added, &exifAdded})
            for (const ExifEntry& e : *added)
                addedEnd += std::uint32_t(e.value.size() + e.value.size() % 2);
        const std::uint32_t exif = addedEnd, date = exif + 2 + exifEntries * 12 + 4;
        const std::uint32_t gps = date + 20, latitude = gps + 2 + 2 * 12 + 4;
        const std::uint32_t note = latitude + 24;
        const std::uint32_t ifd1 = note + std::uint32_t(makerNote.size() + makerNote.size() % 2);
        const std::uint32_t thumbnail = ifd1 + 2 + 2 * 12 + 4;
        const auto addEntries = [&](const std::vector<ExifEntry>& added) {
            for (const ExifEntry& e : added) {
                const std::uint32_t unit = e.type == 4 ? 4 : 1;
                addedEntryAt.push_back(tiff.size());
                entry(e.tag, e.type, std::uint32_t(e.value.size()) / unit, addedValues);
                addedValues += std::uint32_t(e.value.size() + e.value.size() % 2);
            }
        };
        put16(ifd0Entries);
        entry(0x010F, 2, 6, strings);                                    // Make "Maker"
        entry(0x0110, 2, 6, strings + 8);                                // Model "Cam01"
        orientationAt = entry(0x0112, 3, 1, std::uint32_t(orientation)); // Orientation
        addEntries(ifd0Added);
        entry(0x8769, 4, 1, exif);
        entry(0x8825, 4, 1, gps);
        ifd1LinkAt = tiff.size();
        put32(ifd1);
        text("Maker", 8);
        text("Cam01", 8);
        for (const std::vector<ExifEntry>* added : {&ifd0Added, &exifAdded})
            for (const ExifEntry& e : *added) {
                tiff.insert(tiff.end(), e.value.begin(), e.value.end());
                if (e.value.size() % 2)
                    tiff.push_back(0);
            }
        exifAt = tiff.size();
        put16(exifEntries);
        addEntries(exifAdded);
        entry(0x9003, 2, 20, date); // DateTimeOriginal
        if (!makerNote.empty())
            entry(0x927C, 7, std::uint32_t(makerNote.size()), note);
        pixelXAt = entry(0xA002, 4, 1, std::uint32_t(width));
        pixelYAt = entry(0xA003, 4, 1, std::uint32_t(height));
        put32(0);
        text("2024:05:06 07:08:09", 20);
        put16(2);
        entry(0x0001, 2, 2, 'N');      // GPSLatitudeRef
        entry(0x0002, 5, 3, latitude); // GPSLatitude
        put32(0);
        for (const std::uint32_t part : {35u, 1u, 39u, 1u, 2957u, 100u})
            put32(part);
        makerNoteAt = tiff.size();
        tiff.insert(tiff.end(), makerNote.begin(), makerNote.end());
        tiff.resize(ifd1);
        ifd1At = tiff.size();
        put16(2);
        entry(0x0201, 4, 1, thumbnail);
        entry(0x0202, 4, 1, 6);
        put32(0);
        thumbnailAt = tiff.size();
        tiff.insert(tiff.end(), {0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xD9});
    }

    JpegSegment segment() const {
        JpegSegment exif{0xE1, {'E', 'x', 'i', 'f', 0, 0}};
        exif.data.insert(exif.data.end(), tiff.begin(), tiff.end());
        return exif;
    }

    void put16(std::uint32_t value) {
        tiff.push_back(std::uint8_t(value));
        tiff.push_back(std::uint8_t(value >> 8));
    }
    void put32(std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    }
    // Returns the offset of the entry's value field.
    std::size_t entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                      std::uint32_t value) {
        put16(tag);
        put16(type);
        put32(count);
        const std::size_t at = tiff.size();
        put32(value);
        return at;
    }
    void text(const std::string& value, std::size_t size) {
        Bytes field(size, 0);
        std::copy(value.begin(), value.end(), field.begin());
        tiff.insert(tiff.end(), field.begin(), field.end());
    }
};

// An ICC profile cut into APP2 chunks of at most chunkSize bytes.
inline std::vector<JpegSegment> iccSegments(const Bytes& profile, std::size_t chunkSize) {
    std::vector<JpegSegment> chunks;
    const std::size_t count = (profile.size() + chunkSize - 1) / chunkSize;
    for (std::size_t i = 0; i < count; ++i) {
        JpegSegment chunk{0xE2,
                          {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0,
                           std::uint8_t(i + 1), std::uint8_t(count)}};
        const auto from = profile.begin() + std::ptrdiff_t(i * chunkSize);
        const auto to = i + 1 == count ? profile.end() : from + std::ptrdiff_t(chunkSize);
        chunk.data.insert(chunk.data.end(), from, to);
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

// The JPEG file with the segments put in right after its JFIF header (or its start).
inline Bytes withSegments(const Bytes& jpeg, const std::vector<JpegSegment>& segments) {
    std::size_t at = 2;
    if (jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0)
        at = 4 + (std::size_t(jpeg[4]) << 8 | jpeg[5]);
    Bytes file(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at));
    for (const JpegSegment& segment : segments) {
        const std::size_t length = segment.data.size() + 2;
        file.insert(file.end(),
                    {0xFF, segment.marker, std::uint8_t(length >> 8), std::uint8_t(length)});
        file.insert(file.end(), segment.data.begin(), segment.data.end());
    }
    file.insert(file.end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.end());
    return file;
}

} // namespace pix::test
