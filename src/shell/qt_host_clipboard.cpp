#include "shell/qt_host.h"

#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "shell/bitmap_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QSvgRenderer>

#include <optional>
#include <span>

namespace pix {

namespace {

constexpr const char* kUnreadable = "クリップボードの画像を読むことができません。";

const QString kSvg = QStringLiteral("image/svg+xml");
const QString kPng = QStringLiteral("image/png");
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kBmp = QStringLiteral("image/bmp");
const QString kQtImage = QStringLiteral("application/x-qt-image");

// A copied picture: Qt's own image for Qt programs, and PNG, which browsers, office suites and
// image editors take. The PNG is made only when a program asks for it.
class CopiedPicture : public QMimeData {
  public:
    explicit CopiedPicture(const QImage& image) : image_(image) { setImageData(image); }

    const QImage& image() const { return image_; }
    QStringList formats() const override { return {kQtImage, kPng}; }

  protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format != kPng)
            return QMimeData::retrieveData(format, type);
        if (png_.isEmpty()) {
            QBuffer buffer(&png_);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "png").write(image_);
        }
        return png_;
    }

  private:
    QImage image_;
    mutable QByteArray png_;
};

// The one rule of what can be pasted, in order of preference: the drawing itself before any
// picture made of it, then the byte formats, whose size is checked before they are decoded,
// then Qt's own image for whatever else a Qt program offers.
std::optional<QString> pictureFormat(const QMimeData& data) {
    for (const QString& format : {kSvg, kPng, kJpeg, kBmp})
        if (data.hasFormat(format))
            return format;
    if (data.hasImage())
        return kQtImage;
    return std::nullopt;
}

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

Picture readSvg(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        throw Error(kUnreadable);
    checkPictureSize(size.width(), size.height());
    return Picture(VectorImage{size.width(), size.height(), svg.toStdString()});
}

Picture readPng(QByteArray png) {
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size from the header is checked before a single row is decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(kUnreadable);
    checkPictureSize(size.width(), size.height());
    // Qt's own allocation limit is lower than ours; ours has just been checked.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)));
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(kUnreadable);
    return Picture(toBitmap(image));
}

Picture readImage(const QImage& image) {
    if (image.isNull())
        throw Error(kUnreadable);
    checkPictureSize(image.width(), image.height());
    return Picture(toBitmap(image));
}

} // namespace

bool QtHost::clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && pictureFormat(*data);
}

Picture QtHost::clipboardPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const std::optional<QString> format = data ? pictureFormat(*data) : std::nullopt;
    if (!format)
        return {};
    // Our own copy comes back as the image it was, without a round trip through PNG.
    if (const auto* copied = dynamic_cast<const CopiedPicture*>(data))
        return readImage(copied->image());
    if (*format == kSvg)
        return readSvg(data->data(kSvg));
    if (*format == kPng)
        return readPng(data->data(kPng));
    if (*format == kJpeg)
        return Picture(decodeJpeg(bytesOf(data->data(kJpeg))));
    if (*format == kBmp)
        return Picture(decodeBmp(bytesOf(data->data(kBmp))));
    return readImage(qvariant_cast<QImage>(data->imageData()));
}

void QtHost::setClipboardBitmap(const Bitmap& bitmap) {
    QGuiApplication::clipboard()->setMimeData(new CopiedPicture(toQImage(bitmap)));
}

} // namespace pix
