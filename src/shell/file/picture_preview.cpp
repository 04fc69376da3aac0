/*
 * Shows a scaled picture and a line of text for one file at a time. showFile empties the pane and
 * starts a read on a pool thread; the watcher then calls showResult on the pane's own thread,
 * which keeps the image in shown_ and has drawPicture fit it to the label. The request number ties
 * each result to the call that asked for it.
 */
#include "shell/file/picture_preview.h"

#include "base/error.h"
#include "image/preview_reader.h"
#include "shell/bitmap_image.h"
#include "shell/display_colour.h"
#include "shell/file/native_path.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <filesystem>

namespace pix {

namespace {

constexpr int kPaneSide = 200;

} // namespace

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {
    setObjectName("picturePreview");
    picture_ = new QLabel(this);
    picture_->setObjectName("previewPicture");
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(kPaneSide, kPaneSide);
    picture_->setFrameShape(QFrame::StyledPanel);
    size_ = new QLabel(this);
    size_->setObjectName("previewSize");
    size_->setAlignment(Qt::AlignCenter);
    size_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_, 1);
    layout->addWidget(size_);
    connect(&watcher_, &QFutureWatcher<Result>::finished, this, &PicturePreview::showResult);
}

void PicturePreview::showFile(const QString& path) {
    // Raised before the early return below, so that an empty path or a folder also outdates a read
    // still running.
    const int request = ++request_;
    shown_ = QImage();
    size_->clear();
    drawPicture();
    const std::string file = nativePath(path);
    if (path.isEmpty() || fileTypeAt(file) == std::filesystem::file_type::directory)
        return;
    // Read for the screen's pixels, which a scaled desktop has more of than the pane's.
    const int side = int(
        std::ceil(std::max(picture_->width(), picture_->height()) * picture_->devicePixelRatioF()));
    // The task holds copies and no pointer to the pane, so it can outlive it. It builds a QImage,
    // as a QPixmap belongs to the GUI thread.
    watcher_.setFuture(QtConcurrent::run([file, side, request] {
        Result result{{}, {}, request};
        try {
            PreviewPicture preview = readPreviewPicture(file, side);
            result.image = toQImage(preview.bitmap);
            if (auto colour = DisplayColour::forProfile(preview.iccProfile)) {
                result.image.convertTo(QImage::Format_RGB32);
                colour->convert(result.image);
            }
            result.size = QStringLiteral("%1 × %2").arg(preview.width).arg(preview.height);
            if (!preview.damage.empty())
                result.size += QStringLiteral("\n壊れているため、読めた部分だけを表示しています");
        } catch (const Error& error) {
            // An unreadable file shows why instead of a picture.
            result.size = QString::fromStdString(error.what());
        } catch (const std::exception&) {
        }
        return result;
    }));
}

void PicturePreview::showResult() {
    const Result result = watcher_.result();
    if (result.request != request_)
        return;
    // A failed read brings a null image with its message, so the picture clears while the text
    // stays.
    shown_ = result.image;
    size_->setText(result.size);
    drawPicture();
}

void PicturePreview::drawPicture() {
    if (shown_.isNull()) {
        picture_->clear();
        return;
    }
    // One picture pixel a screen pixel, as the page itself shows at 100 percent.
    const qreal ratio = picture_->devicePixelRatioF();
    // At a ratio of 1.5, a 200 by 200 area has room for 300 by 300 pixels: a 600 by 300 picture
    // shrinks to 300 by 150, a 250 by 100 one stays as it is.
    const QSize room = (QSizeF(picture_->contentsRect().size()) * ratio).toSize();
    const bool fits = shown_.width() <= room.width() && shown_.height() <= room.height();
    QPixmap pixmap = QPixmap::fromImage(
        fits ? shown_ : shown_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Without this the label would take 300 pixels as 300 units and draw them 1.5 times too large.
    pixmap.setDevicePixelRatio(ratio);
    picture_->setPixmap(pixmap);
}

// Fits the kept image again without another read.
void PicturePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawPicture();
}

} // namespace pix
