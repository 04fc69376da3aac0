#include "shell/qt_host.h"

#include "base/error.h"
#include "image/picture_memory.h"
#include "shell/bitmap_image.h"
#include "shell/image_view.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

#include <cmath>
#include <new>

namespace pix {

void QtHost::attach(QWidget* window, std::function<void()> drawModel) {
    window_ = window;
    drawModel_ = std::move(drawModel);
}

// The methods that open a dialog call this first, so the window behind it shows the current model.
void QtHost::beforeDialog() {
    if (drawModel_)
        drawModel_();
}

ScreenSize QtHost::screenSize() {
    const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // In device pixels, as pictures are shown: on a scaled desktop each is smaller than a
    // widget pixel, and a print at the on-screen size is as large as the picture looks.
    const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
    const QSizeF millimetres = screen->physicalSize();
    return {pixels.width(), pixels.height(), int(std::lround(millimetres.width())),
            int(std::lround(millimetres.height()))};
}

Bitmap QtHost::renderVector(const VectorImage& vector, int width, int height) {
    // The size is checked before anything is allocated. A zero side returns early, since a QImage
    // with one is null and would be taken for a failed allocation below.
    checkPictureSize(width, height);
    if (width == 0 || height == 0)
        return Bitmap(width, height, PixelFormat::Bgr24);
    checkPictureMemory(width, height, 4);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    // The format has no transparency, so parts the drawing leaves clear come out white.
    image.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(vector.svg));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    painter.end();
    return toBitmap(image);
}

void QtHost::showOpeningRows(const Bitmap& picture, int rows) {
    // The view has no meta-object of its own: found by its name, then by its type.
    QWidget* found = window_ ? window_->findChild<QWidget*>("ScrollBox1") : nullptr;
    if (auto* view = dynamic_cast<ImageView*>(found))
        view->showOpeningRows(picture, rows);
}

void QtHost::requestClose() {
    // The close runs after the current command has returned, never inside it.
    if (window_)
        QMetaObject::invokeMethod(window_, "close", Qt::QueuedConnection);
}

} // namespace pix
