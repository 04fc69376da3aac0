#include "shell/qt_host.h"

#include "shell/bitmap_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSvgRenderer>

namespace pix {

namespace {

constexpr const char* kSvgMime = "image/svg+xml";

} // namespace

bool QtHost::clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasImage() || data->hasFormat(kSvgMime));
}

Picture QtHost::clipboardPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // The drawing itself is kept when one is offered, as a metafile would be.
    if (data->hasFormat(kSvgMime)) {
        const QByteArray svg = data->data(kSvgMime);
        QSvgRenderer renderer(svg);
        const QSize size = renderer.defaultSize();
        if (renderer.isValid() && !size.isEmpty()) {
            checkPictureSize(size.width(), size.height());
            return Picture(VectorImage{size.width(), size.height(), svg.toStdString()});
        }
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return Picture(toBitmap(image));
    }
    return {};
}

void QtHost::setClipboardBitmap(const Bitmap& bitmap) {
    QGuiApplication::clipboard()->setImage(toQImage(bitmap));
}

} // namespace pix
