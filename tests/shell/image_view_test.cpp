#include "image/stretch.h"
#include "shell/image_view.h"

#include <QtTest>

using namespace pix;

namespace {

Bitmap patterned(int width, int height, PixelFormat format) {
    Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bitmap.bytesPerPixel() * width; ++x)
            bitmap.row(y)[x] = std::uint8_t(x * 7 + y * 31);
    if (format == PixelFormat::Indexed8)
        for (int i = 0; i < 256; ++i)
            bitmap.palette()[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i),
                                                std::uint8_t(i / 2)};
    return bitmap;
}

} // namespace

class ImageViewTest : public QObject {
    Q_OBJECT

  private slots:
    // The painted part matches the same part of the whole picture stretched at once.
    void paintsTheExposedPartAsTheWholeStretch_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QRect>("exposed");
        QTest::newRow("enlarged") << QSize(7, 5) << false << QSize(50, 33) << QRect(13, 9, 20, 17);
        QTest::newRow("reduced") << QSize(61, 47) << false << QSize(9, 8) << QRect(2, 1, 6, 7);
        QTest::newRow("odd ratios") << QSize(13, 11) << false << QSize(29, 7) << QRect(0, 0, 29, 7);
        QTest::newRow("indexed") << QSize(9, 6) << true << QSize(40, 25) << QRect(5, 3, 30, 20);
        QTest::newRow("past the edge")
            << QSize(4, 4) << false << QSize(10, 10) << QRect(6, 6, 4, 4);
    }
    void paintsTheExposedPartAsTheWholeStretch() {
        QFETCH(QSize, picture);
        QFETCH(bool, indexed);
        QFETCH(QSize, shown);
        QFETCH(QRect, exposed);
        const Bitmap source = patterned(picture.width(), picture.height(),
                                        indexed ? PixelFormat::Indexed8 : PixelFormat::Bgr24);
        ImageView view;
        view.draw({Picture(source), shown.width(), shown.height(), false});
        QCOMPARE(view.size(), shown);

        QImage painted(exposed.size(), QImage::Format_RGB32);
        painted.fill(Qt::magenta);
        view.render(&painted, QPoint(), QRegion(exposed));

        const Bitmap whole = stretchNearest(source, shown.width(), shown.height());
        for (int y = 0; y < exposed.height(); ++y)
            for (int x = 0; x < exposed.width(); ++x) {
                const std::uint8_t* pixel = whole.row(exposed.y() + y) + 3 * (exposed.x() + x);
                QCOMPARE(painted.pixel(x, y), qRgb(pixel[2], pixel[1], pixel[0]));
            }
    }
};

QTEST_MAIN(ImageViewTest)
#include "image_view_test.moc"
