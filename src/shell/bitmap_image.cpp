/*
 * Carries pixels between Bitmap and Qt's QImage. toQImage and toBitmap give copies with their own
 * memory, while sharedImage lends a 24-bit picture's pixels to Qt and turns to toQImage for other
 * formats. Empty or null input gives an empty result.
 */
#include "shell/bitmap_image.h"

#include "image/picture_memory.h"

#include <cstring>
#include <new>

namespace pix {

QImage toQImage(const Bitmap& bitmap) {
    if (bitmap.empty())
        return {};
    checkPictureMemory(bitmap.width(), bitmap.height(), bitmap.bytesPerPixel());
    if (bitmap.format() == PixelFormat::Bgr24)
        return QImage(bitmap.data(), bitmap.width(), bitmap.height(), qsizetype(bitmap.rowBytes()),
                      QImage::Format_BGR888)
            .copy();
    QImage image(bitmap.data(), bitmap.width(), bitmap.height(), qsizetype(bitmap.rowBytes()),
                 QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const PaletteEntry& entry : bitmap.palette())
        colours.append(qRgb(entry.red, entry.green, entry.blue));
    image.setColorTable(colours);
    // Until here the image only borrows the bitmap's pixels; the copy may outlive the bitmap.
    return image.copy();
}

QImage sharedImage(const Picture& picture) {
    const Bitmap* bitmap = picture.bitmap();
    if (!bitmap || bitmap->empty())
        return {};
    if (bitmap->format() != PixelFormat::Bgr24)
        return toQImage(*bitmap);
    const std::uint8_t* pixels = bitmap->data();
    // The Picture on the heap keeps the pixels alive until Qt calls the cleanup function, when the
    // last QImage using them goes.
    return QImage(
        pixels, bitmap->width(), bitmap->height(), qsizetype(bitmap->rowBytes()),
        QImage::Format_BGR888, [](void* share) { delete static_cast<Picture*>(share); },
        new Picture(picture));
}

Bitmap toBitmap(const QImage& image) {
    if (image.isNull())
        return {};
    Bitmap bitmap = Bitmap::uninitialized(image.width(), image.height(), PixelFormat::Bgr24);
    checkPictureMemory(image.width(), image.height(), 3); // the converted rows below
    const QImage rows = image.convertToFormat(QImage::Format_BGR888);
    if (rows.isNull())
        throw std::bad_alloc();
    // Copied row by row because the two strides may differ; this fills each row of the
    // uninitialized bitmap.
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(bitmap.row(y), rows.constScanLine(y), bitmap.rowBytes());
    return bitmap;
}

} // namespace pix
