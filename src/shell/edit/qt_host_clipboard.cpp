#include "shell/qt_host.h"

#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/orientation.h"
#include "image/picture_memory.h"
#include "image/png_writer.h"
#include "io/memory_budget.h"
#include "shell/bitmap_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QColorSpace>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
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
// image editors take, carrying the page's colour profile. The image reads the picture's own
// pixels; the PNG is made only when a program asks for it.
class CopiedPicture : public QMimeData {
  public:
    explicit CopiedPicture(const Picture& picture)
        : picture_(picture), image_(sharedImage(picture)) {
        setImageData(image_);
    }

    const Picture& picture() const { return picture_; }
    QStringList formats() const override { return {kQtImage, kPng}; }

  protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format != kPng)
            return QMimeData::retrieveData(format, type);
        if (png_.isEmpty() && picture_.bitmap()) {
            const JpegMetadata* metadata = picture_.metadata();
            try {
                const std::vector<std::uint8_t> png =
                    encodePng(*picture_.bitmap(),
                              metadata ? iccProfile(*metadata) : std::vector<std::uint8_t>{});
                png_ = QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
            } catch (const std::exception&) {
                // Another program asked; it is told there is no PNG, and this one goes on.
            }
        }
        return png_;
    }

  private:
    Picture picture_;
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

// Transparent parts on white, as desktop programs and web pages show such pictures; an opaque
// picture comes back as it is.
QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    checkPictureMemory(image.width(), image.height(), 3);
    QImage composed(image.size(), QImage::Format_BGR888);
    if (composed.isNull())
        throw std::bad_alloc();
    composed.fill(Qt::white);
    QPainter painter(&composed);
    painter.drawImage(composed.rect(), image);
    return composed;
}

// A pasted picture with the colour profile of its pixels, when it came with one other than
// sRGB's: it shows and saves as its colours are meant. Nothing else of a description goes
// with it.
Picture withProfile(Bitmap bitmap, std::span<const std::uint8_t> profile) {
    JpegMetadata metadata = profileMetadata(profile);
    if (metadata.empty())
        return Picture(std::move(bitmap));
    return Picture(std::move(bitmap), std::make_shared<const JpegMetadata>(std::move(metadata)));
}

// A PNG's iCCP, a wide-gamut editor's image: the colour space Qt read it with.
Picture withColourSpace(QImage image) {
    const QColorSpace space = image.colorSpace();
    Bitmap bitmap = toBitmap(onWhite(image));
    image = QImage(); // Qt's pixels go as soon as ours are made
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return Picture(std::move(bitmap));
    return withProfile(std::move(bitmap), bytesOf(space.iccProfile()));
}

// A JPEG as its file opens: upright by its EXIF orientation, in its colours.
Picture readJpeg(const QByteArray& jpeg) {
    const std::span<const std::uint8_t> bytes = bytesOf(jpeg);
    const JpegMetadata metadata = readJpegMetadata(bytes);
    return withProfile(decodeJpegUpright(bytes, metadata.orientation),
                       decodedPixelsProfile(metadata));
}

Picture readSvg(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        throw Error(kUnreadable);
    checkPictureSize(size.width(), size.height());
    return Picture(VectorImage{size.width(), size.height(), svg.toStdString()});
}

constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

// Qt's allocation limit (process-wide, in megabytes) while one clipboard image is decoded.
class QtAllocationLimit {
  public:
    explicit QtAllocationLimit(std::int64_t bytes) : previous_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(
            int(std::clamp<std::int64_t>(bytes / kMegabyte + 1, 1, INT_MAX)));
    }
    ~QtAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    QtAllocationLimit(const QtAllocationLimit&) = delete;
    QtAllocationLimit& operator=(const QtAllocationLimit&) = delete;

  private:
    int previous_;
};

Picture readPng(QByteArray png) {
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size from the header is checked before a single row is decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(kUnreadable);
    checkPictureSize(size.width(), size.height());
    // Qt's image is reserved by the header's size and depth before Qt makes it (a depth the
    // header does not give counts as the widest, 64 bits), and Qt is held to what was reserved.
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    const std::int64_t bytes =
        std::int64_t(size.width()) * size.height() * (bits > 0 ? (bits + 7) / 8 : 8);
    MemoryReservation decoded = reservePictureMemory(size.width(), size.height(), bytes);
    const QtAllocationLimit limit(bytes);
    QImage image = reader.read();
    decoded.release(); // written whole by now, so the system counts it
    if (image.isNull())
        throw Error(kUnreadable);
    return withColourSpace(std::move(image));
}

Picture readImage(QImage image) {
    if (image.isNull())
        throw Error(kUnreadable);
    checkPictureSize(image.width(), image.height());
    return withColourSpace(std::move(image));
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
    // Our own copy comes back as the picture it was, sharing its pixels.
    if (const auto* copied = dynamic_cast<const CopiedPicture*>(data))
        return copied->picture();
    if (*format == kSvg)
        return readSvg(data->data(kSvg));
    if (*format == kPng)
        return readPng(data->data(kPng));
    if (*format == kJpeg)
        return readJpeg(data->data(kJpeg));
    if (*format == kBmp)
        return Picture(decodeBmp(bytesOf(data->data(kBmp))));
    // Other formats Qt decodes itself, before their size can be seen: held to the room left.
    const QtAllocationLimit limit(pictureMemoryBudget());
    return readImage(qvariant_cast<QImage>(data->imageData()));
}

void QtHost::setClipboardPicture(const Picture& picture) {
    QGuiApplication::clipboard()->setMimeData(new CopiedPicture(picture));
}

void QtHost::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

} // namespace pix
