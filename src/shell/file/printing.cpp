#include "shell/file/printing.h"

#include "base/error.h"
#include "shell/bitmap_image.h"

#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

#include <cmath>

namespace pix {

namespace {

constexpr const char* kPrintFailed = "印刷できませんでした。プリンターの状態を確かめてください。";

} // namespace

DeviceArea printableArea(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QRect pixels = layout.paintRectPixels(printer.resolution());
    const QRectF millimetres = layout.paintRect(QPageLayout::Millimeter);
    return {pixels.width(), pixels.height(), int(std::lround(millimetres.width())),
            int(std::lround(millimetres.height()))};
}

void printPictureOn(QPrinter& printer, const Picture& picture, const PrintRect& area) {
    // Made before the job starts, so that a picture too large to draw leaves no empty page.
    const QImage image = sharedImage(picture);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(kPrintFailed);
    const QRect target(area.left, area.top, area.right - area.left, area.bottom - area.top);
    // A picture printed smaller than the 20-pixel margin has no area left to fill.
    if (target.isValid()) {
        if (const VectorImage* vector = picture.vector())
            QSvgRenderer(QByteArray::fromStdString(vector->svg)).render(&painter, target);
        else if (!image.isNull())
            painter.drawImage(target, image);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(kPrintFailed);
}

} // namespace pix
