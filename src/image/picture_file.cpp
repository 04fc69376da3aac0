/*
 * Turns picture files into pixels and back, choosing the format by the path's extension alone.
 * Reading runs through decodePictureFile, which the picture and bitmap readers wrap; a decoder's
 * failure leaves it as one sentence naming the file. Writing swaps in a grey image where one is
 * due, encodes it and hands the pieces to an atomic write.
 */
#include "image/picture_file.h"

#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "image/bmp_bytes.h"
#include "image/bmp_codec.h"
#include "image/grey.h"
#include "image/jpeg_codec.h"
#include "image/orientation.h"
#include "io/file_io.h"

namespace pix {

namespace {

// A decoder's reason is a phrase; the message it ends is a sentence.
std::string unreadableText(const std::string& path, const char* reason) {
    std::string text = displayName(path) + " を読み込めません: " + reason;
    // A reason that already ends in "。" is left alone, so the mark is not doubled.
    if (!text.ends_with("。"))
        text += "。";
    return text;
}

// In a catch block: the decoder's failure, now naming the file.
[[noreturn]] void rethrowNamingTheFile(const std::string& path) {
    try {
        // Needs an exception in flight: outside a catch block this ends the process.
        // OutOfMemoryError is caught first so that its type survives the new text.
        throw;
    } catch (const OutOfMemoryError& error) {
        throw OutOfMemoryError(unreadableText(path, error.what()));
    } catch (const Error& error) {
        throw unreadablePicture(path, error);
    }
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

DecodedPicture decodePictureFile(const std::string& path, const RowsDecoded& rowsDecoded) {
    const PictureFileKind kind = kindByExtension(path);
    if (kind == PictureFileKind::Other)
        throw Error(displayName(path) + " は JPEG でも BMP でもありません。");
    if (kind == PictureFileKind::Bmp) {
        // Read a strip at a time, straight into the picture.
        const ReadableFile file(path);
        try {
            return {decodeBmp(BmpBytes(file)), {}, {}};
        } catch (const FileReadError&) {
            // Handlers are tried in order, so this one must stay above Error's: a failed read
            // leaves as it came, without the decoder wording.
            throw;
        } catch (const Error&) {
            rethrowNamingTheFile(path);
        }
    }
    // Read outside the try block, so a failure here is not reworded as a decoding one.
    const FileBytes bytes = readFileBytes(path);
    try {
        // Metadata comes first because the decoder needs its orientation to turn the rows upright.
        JpegMetadata metadata = readJpegMetadata(bytes);
        std::string damage;
        Bitmap bitmap = decodeJpegUpright(bytes, metadata.orientation, rowsDecoded, &damage);
        // A profile the pixels are not in goes: a CMYK one was spent turning them into sRGB.
        if (decodedPixelsProfile(metadata).empty())
            dropIccProfile(metadata);
        return {std::move(bitmap), std::move(metadata), std::move(damage)};
    } catch (const Error&) {
        rethrowNamingTheFile(path);
    }
}

Picture readPictureFile(const std::string& path, const RowsDecoded& rowsDecoded,
                        std::string* damage) {
    DecodedPicture file = decodePictureFile(path, rowsDecoded);
    // A caller's old text is overwritten even for a whole file, with an empty string; a null
    // pointer turns damage into an exception.
    if (damage)
        *damage = std::move(file.damage);
    else if (!file.damage.empty())
        throw unreadablePicture(path, Error(file.damage));
    // Empty metadata is not wrapped, so metadata() gives null rather than a pointer to an empty
    // record.
    if (file.metadata.empty())
        return Picture(std::move(file.bitmap));
    return Picture(std::move(file.bitmap),
                   std::make_shared<const JpegMetadata>(std::move(file.metadata)));
}

std::string damagedFileWarning(const std::string& path, const std::string& damage) {
    std::string text =
        displayName(path) + "は壊れているため、読めた部分だけを表示しています。\n" + damage;
    if (!text.ends_with("。"))
        text += "。";
    return text;
}

Bitmap readBitmapFile(const std::string& path, const RowsDecoded& rowsDecoded) {
    return decodePictureFile(path, rowsDecoded).bitmap;
}

std::optional<Bitmap> greySaveImage(std::string_view path, const Bitmap& saveImage, bool greyPage) {
    if (!greyPage || !equalsIgnoreCase(fileExtension(path), ".bmp"))
        return std::nullopt;
    return greyImage(saveImage);
}

FilePieces encodePictureFile(std::string_view path, const Bitmap& bitmap, int quality,
                             const JpegMetadata* metadata) {
    if (kindByExtension(path) == PictureFileKind::Jpeg)
        return FilePieces(encodeJpeg(bitmap, quality, metadata));
    // Also reached for unknown extensions: "scan.png" gets BMP bytes, and in writePictureFile
    // 24-bit ones even for a grey page, since greySaveImage wants ".bmp".
    return bmpFilePieces(bitmap);
}

Error unreadablePicture(const std::string& path, const Error& reason) {
    return Error(unreadableText(path, reason.what()));
}

void writePictureFile(const std::string& path, const Bitmap& saveImage, bool greyPage, int quality,
                      const JpegMetadata* metadata, SpecialFiles special) {
    // Held in a local until the write returns, because a BMP's pieces point into the bitmap
    // instead of copying it.
    const std::optional<Bitmap> grey = greySaveImage(path, saveImage, greyPage);
    writeFileAtomically(path, encodePictureFile(path, grey ? *grey : saveImage, quality, metadata),
                        special);
}

} // namespace pix
