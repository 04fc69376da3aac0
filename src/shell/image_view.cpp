#include "shell/image_view.h"

#include "shell/display_colour.h"
#include "shell/nearest_sampling.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace pix {

namespace {

// Above this many pixels a vector picture is drawn part by part instead of being cached
// whole: 4096 x 4096 at 4 bytes is 64 MB.
constexpr qint64 kMaxCachedVectorPixels = qint64(4096) * 4096;
constexpr int kScrollStep = 20;

bool samePicture(const Picture& a, const Picture& b) {
    return a.bitmap() == b.bitmap() && a.vector() == b.vector();
}

// Widget pixels a side of so many device pixels takes, rounded up, within an int.
int widgetPixels(qint64 devicePixels, qreal ratio) {
    return int(std::min<qint64>(qint64(std::ceil(double(devicePixels) / ratio)), INT_MAX));
}

// The canvas pixel at the viewport's edge for a scroll value in widget pixels: the value in
// device pixels, held where the canvas's last pixel meets the viewport's edge.
int sideOffset(int scrollValue, qreal ratio, int canvasSide, int viewportSide) {
    const qint64 last =
        std::max<qint64>(qint64(canvasSide) - qint64(std::llround(viewportSide * ratio)), 0);
    return int(std::min<qint64>(std::llround(scrollValue * ratio), last));
}

} // namespace

ImageView::ImageView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Around the picture the scroll box shows the window's colour, as a form does.
    viewport()->setBackgroundRole(QPalette::Window);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

ImageView::~ImageView() = default;

void ImageView::draw(const ImageControlState& image) {
    // A side of 0 or less leaves nothing to show or to scroll.
    const bool empty = image.width <= 0 || image.height <= 0;
    const QSize canvas = empty ? QSize(0, 0) : QSize(image.width, image.height);
    openingShown_ = nullptr; // the command that opened it has ended
    if (!samePicture(picture_, image.picture)) {
        picture_ = image.picture;
        renderer_.reset();
        vectorCache_ = QImage();
        if (const VectorImage* vector = picture_.vector())
            renderer_ = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(vector->svg));
        const JpegMetadata* metadata = picture_.metadata();
        colour_ = metadata ? DisplayColour::forProfile(iccProfile(*metadata)) : nullptr;
        converted_ = QImage();
        viewport()->update();
    }
    if (setCanvas(canvas))
        viewport()->update();
}

void ImageView::showOpeningRows(const Bitmap& picture, int rows) {
    if (picture.data() == openingShown_ || picture.empty())
        return;
    // The canvas the next draw gives the picture at its own size, scrolled as it will be.
    setCanvas(QSize(picture.width(), picture.height()));
    const qreal ratio = viewport()->devicePixelRatioF();
    const int shownRows =
        canvasOffset(ratio, scrollValues()).y() + int(std::llround(viewport()->height() * ratio));
    if (rows < std::min(shownRows, picture.height()))
        return;
    openingShown_ = picture.data();
    opening_ = &picture;
    viewport()->repaint();
    opening_ = nullptr;
}

bool ImageView::event(QEvent* event) {
    // Another screen may have another scale: the scroll range follows it.
    if (event->type() == QEvent::ScreenChangeInternal) {
        updateScrollBars();
        viewport()->update();
    }
    return QAbstractScrollArea::event(event);
}

QPoint ImageView::canvasOffset(qreal ratio, QPoint scroll) const {
    return {sideOffset(scroll.x(), ratio, canvas_.width(), viewport()->width()),
            sideOffset(scroll.y(), ratio, canvas_.height(), viewport()->height())};
}

QPoint ImageView::scrollValues() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ImageView::scrollContentsBy(int dx, int dy) {
    // Moves what is drawn and paints only the strip that comes into view, where the canvas
    // moves by whole device pixels as the screen does; otherwise (a fractional scale, the
    // canvas's end) the whole view is painted again.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QPoint moved =
        canvasOffset(ratio, scrollValues() + QPoint(dx, dy)) - canvasOffset(ratio, scrollValues());
    if (ratio == std::floor(ratio) && moved == QPoint(dx, dy) * int(ratio))
        viewport()->scroll(dx, dy);
    else
        viewport()->update();
}

bool ImageView::setCanvas(QSize canvas) {
    if (canvas == canvas_)
        return false;
    canvas_ = canvas;
    vectorCache_ = QImage();
    converted_ = QImage();
    updateScrollBars();
    return true;
}

void ImageView::updateScrollBars() {
    // Scroll values are widget pixels, the canvas is device pixels: at most INT_MAX of them,
    // and the range stops there.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setPageStep(visible.width());
    verticalScrollBar()->setPageStep(visible.height());
    horizontalScrollBar()->setRange(
        0, std::max(widgetPixels(canvas_.width(), ratio) - visible.width(), 0));
    verticalScrollBar()->setRange(
        0, std::max(widgetPixels(canvas_.height(), ratio) - visible.height(), 0));
}

void ImageView::paintEvent(QPaintEvent* event) {
    // The canvas is drawn in device pixels, so at 100 percent a picture pixel is a pixel of
    // the screen at any desktop scale: the painter counts whole device pixels from the one
    // nearest the viewport's corner, and each is filled by its place on the canvas alone, so
    // parts painted at different times meet without a seam.
    QPainter painter(viewport());
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const QPointF corner = toDevice.map(QPointF(0, 0));
    const QPoint origin(qRound(corner.x()), qRound(corner.y()));
    painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) *
                              toDevice.inverted());

    // The exposed rectangle on the canvas, in 64 bits, cut to the canvas.
    const QRect exposed =
        toDevice.mapRect(QRectF(event->rect())).toAlignedRect().translated(-origin);
    const QPoint scroll = canvasOffset(ratio, scrollValues());
    const qint64 scrollX = scroll.x();
    const qint64 scrollY = scroll.y();
    const qint64 left = std::max<qint64>(exposed.left() + scrollX, 0);
    const qint64 top = std::max<qint64>(exposed.top() + scrollY, 0);
    const qint64 right = std::min<qint64>(exposed.right() + 1 + scrollX, canvas_.width());
    const qint64 bottom = std::min<qint64>(exposed.bottom() + 1 + scrollY, canvas_.height());
    if (left >= right || top >= bottom)
        return;
    const QPoint part{int(left), int(top)};
    const QSize size{int(right - left), int(bottom - top)};
    const QPoint at{int(left - scrollX), int(top - scrollY)};

    if (const Bitmap* bitmap = opening_ ? opening_ : picture_.bitmap()) {
        // Rows still arriving are shown as stored; the profile belongs to the page's picture.
        if (!colour_ || opening_) {
            painter.drawImage(at, sampleNearest(*bitmap, canvas_, part, size));
            return;
        }
        const QRect area(part, size);
        if (converted_.isNull() || !convertedArea_.contains(area)) {
            converted_ =
                sampleNearest(*bitmap, canvas_, part, size, std::move(converted_), colour_.get());
            convertedArea_ = area;
        }
        painter.drawImage(at, converted_, area.translated(-convertedArea_.topLeft()));
    } else if (renderer_ && renderer_->isValid())
        paintVector(painter, part, size, at);
}

void ImageView::paintVector(QPainter& painter, QPoint part, QSize size, QPoint at) {
    if (qint64(canvas_.width()) * canvas_.height() <= kMaxCachedVectorPixels) {
        if (vectorCache_.size() != canvas_) {
            vectorCache_ = QImage(canvas_, QImage::Format_RGB32);
            vectorCache_.fill(Qt::white);
            QPainter cachePainter(&vectorCache_);
            renderer_->render(&cachePainter, QRectF(vectorCache_.rect()));
        }
        painter.drawImage(at, vectorCache_, QRect(part, size));
        return;
    }
    // Draw just the part of the document that lands in the visible rectangle, so painter
    // coordinates stay small at any shown size.
    const QRectF whole = renderer_->viewBoxF();
    const double scaleX = whole.width() / canvas_.width();
    const double scaleY = whole.height() / canvas_.height();
    const QRectF shownPart(whole.x() + part.x() * scaleX, whole.y() + part.y() * scaleY,
                           size.width() * scaleX, size.height() * scaleY);
    const QRect target(at, size);
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target);
    renderer_->setViewBox(shownPart);
    renderer_->render(&painter, QRectF(target));
    renderer_->setViewBox(whole);
}

} // namespace pix
