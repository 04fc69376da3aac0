#include "shell/image_view.h"

#include "shell/nearest_sampling.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace pix {

namespace {

// Above this many pixels a vector picture is drawn part by part instead of being cached
// whole: 4096 x 4096 at 4 bytes is 64 MB.
constexpr qint64 kMaxCachedVectorPixels = qint64(4096) * 4096;

bool samePicture(const Picture& a, const Picture& b) {
    return a.bitmap() == b.bitmap() && a.vector() == b.vector();
}

} // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    // Every exposed pixel is painted when there is a picture; without one the parent shows.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ImageView::~ImageView() = default;

void ImageView::draw(const ImageControlState& image) {
    const QSize size(std::max(image.width, 0), std::max(image.height, 0));
    if (!samePicture(picture_, image.picture)) {
        picture_ = image.picture;
        renderer_.reset();
        vectorCache_ = QImage();
        if (const VectorImage* vector = picture_.vector())
            renderer_ = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(vector->svg));
        update();
    }
    if (size != this->size()) {
        vectorCache_ = QImage();
        resize(size);
        update();
    }
}

void ImageView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect() & rect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    if (const Bitmap* bitmap = picture_.bitmap())
        painter.drawImage(area.topLeft(), sampleNearest(*bitmap, size(), area));
    else if (renderer_)
        paintVector(painter, area);
}

void ImageView::paintVector(QPainter& painter, const QRect& area) {
    if (!renderer_->isValid())
        return;
    if (qint64(width()) * height() > kMaxCachedVectorPixels) {
        painter.fillRect(area, Qt::white);
        painter.setClipRect(area);
        renderer_->render(&painter, QRectF(rect()));
        return;
    }
    if (vectorCache_.size() != size()) {
        vectorCache_ = QImage(size(), QImage::Format_RGB32);
        vectorCache_.fill(Qt::white);
        QPainter cachePainter(&vectorCache_);
        renderer_->render(&cachePainter, QRectF(vectorCache_.rect()));
    }
    painter.drawImage(area.topLeft(), vectorCache_, area);
}

} // namespace pix
