#include "image/picture_file.h"

#include "base/error.h"
#include "base/text.h"
#include "image/bmp_codec.h"
#include "image/grey.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"

namespace pix {

namespace {

// A decoder's reason is a phrase; the message it ends is a sentence.
std::string unreadableText(const std::string& path, const char* reason) {
    std::string text = path + " を読み込めません: " + reason;
    if (!text.ends_with("。"))
        text += "。";
    return text;
}

} // namespace

PictureFileKind kindByExtension(std::string_view path) {
    std::string_view extension = fileExtension(path);
    if (equalsIgnoreCase(extension, ".jpg") || equalsIgnoreCase(extension, ".jpeg"))
        return PictureFileKind::Jpeg;
    if (equalsIgnoreCase(extension, ".bmp"))
        return PictureFileKind::Bmp;
    return PictureFileKind::Other;
}

Picture readPictureFile(const std::string& path) {
    return Picture(readBitmapFile(path));
}

Bitmap readBitmapFile(const std::string& path) {
    const PictureFileKind kind = kindByExtension(path);
    if (kind == PictureFileKind::Other)
        throw Error(path + " は JPEG でも BMP でもありません。");
    const FileBytes bytes = readFileBytes(path);
    try {
        return kind == PictureFileKind::Jpeg ? decodeJpeg(bytes) : decodeBmp(bytes);
    } catch (const OutOfMemoryError& error) {
        throw OutOfMemoryError(unreadableText(path, error.what()));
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
    return Error(unreadableText(path, reason.what()));
}

void writePictureFile(const std::string& path, const Bitmap& saveImage, bool greyPage,
                      int quality) {
    if (savesAsGrey(path, greyPage)) {
        const Bitmap grey = greyImage(saveImage);
        writeFileAtomically(path, bmpFilePieces(grey));
    } else {
        writeFileAtomically(path, encodePictureFile(path, saveImage, quality));
    }
}

} // namespace pix
