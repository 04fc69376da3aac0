#pragma once

#include "base/error.h"
#include "image/jpeg_codec.h"
#include "image/picture.h"
#include "io/file_pieces.h"
#include "io/save_target.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

enum class PictureFileKind { Jpeg, Bmp, Other };

// By extension alone, any letter case: ".jpg" and ".jpeg" are JPEG, ".bmp" is BMP.
PictureFileKind kindByExtension(std::string_view path);

// A file the program opens: a JPEG or BMP extension.
inline bool isAcceptedPictureFile(std::string_view path) {
    return kindByExtension(path) != PictureFileKind::Other;
}

// A file's upright pixels and, from a JPEG, the metadata it carried (a CMYK profile not, once
// its pixels are in sRGB). A JPEG whose data was damaged gives what libjpeg could decode, and
// damage says what was wrong; empty when the file was whole.
struct DecodedPicture {
    Bitmap bitmap;
    JpegMetadata metadata;
    std::string damage;
};

// Reads a JPEG or BMP file by its extension, a JPEG turned upright by its EXIF orientation.
// Throws pix::Error naming the file and the reason. rowsDecoded hears of an upright JPEG's rows
// as they are decoded (see decodeJpeg).
DecodedPicture decodePictureFile(const std::string& path, const RowsDecoded& rowsDecoded = {});

// The same as a picture, which keeps the metadata. With damage given, a damaged JPEG comes back
// and *damage says what was wrong (empty when whole); without, it throws as unreadable.
Picture readPictureFile(const std::string& path, const RowsDecoded& rowsDecoded = {},
                        std::string* damage = nullptr);
// The warning a person gets for a file opened in spite of damage.
std::string damagedFileWarning(const std::string& path, const std::string& damage);
// The same as a bitmap of its own, for a caller that changes it in place.
Bitmap readBitmapFile(const std::string& path, const RowsDecoded& rowsDecoded = {});
// The error those give when the file's content cannot be decoded.
Error unreadablePicture(const std::string& path, const Error& reason);

// What a save writes for a 24-bit save image: its grey image for a grey page under ".bmp" (any
// letter case), nullopt where it is the save image itself.
std::optional<Bitmap> greySaveImage(std::string_view path, const Bitmap& saveImage, bool greyPage);

// A file's bytes by the path's extension: JPEG at quality for ".jpg"/".jpeg" carrying the
// metadata when there is some, else a BMP of the bitmap's own depth, whose pieces point into
// the bitmap. Throws pix::Error.
FilePieces encodePictureFile(std::string_view path, const Bitmap& bitmap, int quality,
                             const JpegMetadata* metadata = nullptr);

// Writes a 24-bit save image by the path's extension: JPEG at quality for ".jpg"/".jpeg"; an
// 8-bit grey BMP when greyPage and the extension is ".bmp"; a 24-bit BMP otherwise. A JPEG
// carries the metadata when there is some. The old file stays untouched on any failure; special
// says what a pipe or device gets. Throws pix::Error.
void writePictureFile(const std::string& path, const Bitmap& saveImage, bool greyPage, int quality,
                      const JpegMetadata* metadata = nullptr,
                      SpecialFiles special = SpecialFiles::Refuse);

} // namespace pix
