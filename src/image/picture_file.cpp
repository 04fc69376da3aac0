#include "image/picture_file.h"

#include "base/error.h"
#include "base/text.h"
#include "image/bmp_codec.h"
#include "image/grey.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"

namespace pix {

PictureFileKind kindByExtension(std::string_view path) {
    std::string_view extension = fileExtension(path);
    if (equalsIgnoreCase(extension, ".jpg") || equalsIgnoreCase(extension, ".jpeg"))
        return PictureFileKind::Jpeg;
    if (equalsIgnoreCase(extension, ".bmp"))
        return PictureFileKind::Bmp;
    return PictureFileKind::Other;
}

Picture readPictureFile(const std::string& path, const RowsDecoded& rowsDecoded) {
    return Picture(readBitmapFile(path, rowsDecoded));
}

Bitmap readBitmapFile(const std::string& path, const RowsDecoded& rowsDecoded) {
    const PictureFileKind kind = kindByExtension(path);
    if (kind == PictureFileKind::Other)
        throw Error(path + " は JPEG でも BMP でもありません");
    const FileBytes bytes = readFileBytes(path);
    try {
        return kind == PictureFileKind::Jpeg ? decodeJpeg(bytes, rowsDecoded) : decodeBmp(bytes);
    } catch (const OutOfMemoryError& error) {
        throw OutOfMemoryError(path + " を読み込めません: " + error.what());
    } catch (const Error& error) {
        throw unreadablePicture(path, error);
    }
}

bool savesAsGrey(std::string_view path, bool greyPage) {
    return greyPage && equalsIgnoreCase(fileExtension(path), ".bmp");
}

FilePieces encodePictureFile(std::string_view path, const Bitmap& bitmap, int quality) {
    if (kindByExtension(path) == PictureFileKind::Jpeg)
        return FilePieces(encodeJpeg(bitmap, quality));
    return bmpFilePieces(bitmap);
}

Error unreadablePicture(const std::string& path, const Error& reason) {
    return Error(path + " を読み込めません: " + reason.what());
}

void writePictureFile(const std::string& path, const Bitmap& saveImage, bool greyPage, int quality,
                      SpecialFiles special) {
    if (savesAsGrey(path, greyPage)) {
        const Bitmap grey = greyImage(saveImage);
        writeFileAtomically(path, bmpFilePieces(grey), special);
    } else {
        writeFileAtomically(path, encodePictureFile(path, saveImage, quality), special);
    }
}

} // namespace pix
