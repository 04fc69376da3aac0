/*
 * Checks the pixels that the image view paints against colours worked out separately from the
 * source picture. Most tests go through ShownView, which shows a picture at a chosen size, scrolls
 * it and renders the viewport into an image; a viewport pixel plus the scroll offset gives the
 * place in the stretched picture. The sizes run from negative to the largest int, where the view
 * can paint just the visible part. The opening picture is read from the screen instead, since
 * there the time of painting matters.
 */
#include "image/stretch.h"
#include "shell/image_view.h"

#include <QScrollBar>
#include <QtTest>

using namespace pix;

namespace {

Bitmap patterned(int width, int height, PixelFormat format) {
    Bitmap bitmap(width, height, format);
    // x counts bytes, not pixels, and values wrap at 256. In a Bgr24 picture, pixel 1 of row 0
    // holds the bytes 21, 28 and 35, so neighbours differ and a shift by one pixel shows up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bitmap.bytesPerPixel() * width; ++x)
            bitmap.row(y)[x] = std::uint8_t(x * 7 + y * 31);
    if (format == PixelFormat::Indexed8)
        for (int i = 0; i < 256; ++i)
            bitmap.palette()[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i),
                                                std::uint8_t(i / 2)};
    return bitmap;
}

// Expects three bytes per pixel in blue, green, red order, so an indexed bitmap must not be passed
// in directly.
QRgb colourAt(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* pixel = bitmap.row(y) + 3 * x;
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// A view of 200 x 150 on screen showing picture at the given size.
struct ShownView {
    ImageView view;
    ShownView(const Picture& picture, int width, int height) {
        view.resize(200, 150);
        view.draw({picture, width, height, false});
        view.show();
    }
    // A scroll bar limits a value to its own range, so tests may ask for more than the end and
    // land on it.
    void scrollTo(int x, int y) {
        view.horizontalScrollBar()->setValue(x);
        view.verticalScrollBar()->setValue(y);
    }
    QImage painted() {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        // Magenta marks pixels that the view failed to paint; they would match neither the picture
        // nor the background.
        image.fill(Qt::magenta);
        view.viewport()->render(&image);
        return image;
    }
    QRgb background() const { return view.viewport()->palette().color(QPalette::Window).rgb(); }
};

} // namespace

class ImageViewTest : public QObject {
    Q_OBJECT

  private slots:
    // What shows matches the same part of the whole picture stretched at once; around the
    // picture the scroll box's own colour.
    void paintsTheVisiblePartAsTheWholeStretch_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("enlarged") << QSize(7, 5) << false << QSize(500, 330) << QPoint(130, 90);
        // Smaller than the view both ways, so this row also checks the background to the right and
        // below.
        QTest::newRow("reduced") << QSize(610, 470) << false << QSize(90, 80) << QPoint(0, 0);
        QTest::newRow("odd ratios") << QSize(13, 11) << false << QSize(290, 70) << QPoint(77, 0);
        QTest::newRow("indexed") << QSize(9, 6) << true << QSize(400, 250) << QPoint(50, 30);
        QTest::newRow("to the far end")
            << QSize(4, 4) << false << QSize(1000, 1000) << QPoint(5000, 5000);
    }
    void paintsTheVisiblePartAsTheWholeStretch() {
        QFETCH(QSize, picture);
        QFETCH(bool, indexed);
        QFETCH(QSize, shown);
        QFETCH(QPoint, scroll);
        const Bitmap source = patterned(picture.width(), picture.height(),
                                        indexed ? PixelFormat::Indexed8 : PixelFormat::Bgr24);
        ShownView v(Picture(source), shown.width(), shown.height());
        v.scrollTo(scroll.x(), scroll.y());
        // The real offset is read back because the bars may have limited the request: in the last
        // row 5000 becomes 1000 less the viewport's size.
        const QPoint offset(v.view.horizontalScrollBar()->value(),
                            v.view.verticalScrollBar()->value());
        const QImage painted = v.painted();

        // The result is read with colourAt even for the indexed source, as the stretch gives Bgr24
        // pixels.
        const Bitmap whole = stretchNearest(source, shown.width(), shown.height());
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QPoint at = QPoint(x, y) + offset;
                const bool onPicture = at.x() < shown.width() && at.y() < shown.height();
                QCOMPARE(painted.pixel(x, y),
                         onPicture ? colourAt(whole, at.x(), at.y()) : v.background());
            }
    }

    // Past what a widget can be: the largest sizes scroll to their last pixel, which is the
    // picture's last, and the first visible pixel is the one the stretch rule names.
    void showsSizesNoWidgetCanHave_data() {
        QTest::addColumn<QSize>("shown");
        // Qt limits a widget to 16777215 pixels each way, one less than this.
        QTest::newRow("just past Qt's limit") << QSize(16777216, 16777216);
        QTest::newRow("largest int") << QSize(2147483647, 2147483647);
        QTest::newRow("wide and flat") << QSize(2147483647, 3);
    }
    void showsSizesNoWidgetCanHave() {
        QFETCH(QSize, shown);
        const Bitmap source = patterned(61, 3, PixelFormat::Bgr24);
        ShownView v(Picture(source), shown.width(), shown.height());
        const QSize visible = v.view.viewport()->size();
        QCOMPARE(v.view.horizontalScrollBar()->maximum(), shown.width() - visible.width());
        v.scrollTo(INT_MAX, INT_MAX);
        const QImage painted = v.painted();
        const int lastX = visible.width() - 1;
        // A picture 3 pixels high ends inside the viewport, so its last row is 2; otherwise the
        // viewport's last row is the one to look at.
        const int lastY = std::min(visible.height(), shown.height()) - 1;
        QCOMPARE(painted.pixel(lastX, lastY), colourAt(source, 60, 2));

        // 64 bits are needed because the scroll value times 61 passes the range of int. At
        // 16777216 columns each source column is about 275036 pixels wide, so scrolled to the end
        // even the first visible pixel lies in source column 60.
        const qint64 firstX = v.view.horizontalScrollBar()->value();
        const qint64 firstY = v.view.verticalScrollBar()->value();
        QCOMPARE(painted.pixel(0, 0), colourAt(source, int(firstX * 61 / shown.width()),
                                               int(firstY * 3 / shown.height())));
    }

    void showsNothingForZeroAndNegativeSizes_data() {
        QTest::addColumn<QSize>("shown");
        QTest::newRow("zero") << QSize(0, 0);
        QTest::newRow("zero width") << QSize(0, 500);
        QTest::newRow("negative") << QSize(-40, -30);
        QTest::newRow("negative height") << QSize(300, -1);
    }
    void showsNothingForZeroAndNegativeSizes() {
        QFETCH(QSize, shown);
        // A visible picture comes first, so the draw below has to clear it and reset the scroll
        // range, not merely leave an empty view empty.
        ShownView v(Picture(patterned(5, 5, PixelFormat::Bgr24)), 100, 100);
        v.view.draw(
            {Picture(patterned(5, 5, PixelFormat::Bgr24)), shown.width(), shown.height(), false});
        QCOMPARE(v.view.horizontalScrollBar()->maximum(), 0);
        const QImage painted = v.painted();
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                QCOMPARE(painted.pixel(x, y), v.background());
    }

    // A picture being opened paints on the screen at its own size once its decoded rows fill
    // the visible part, before any draw; until then the screen keeps what it showed.
    void paintsAnOpeningPictureOnceItsVisibleRowsAreIn() {
        ShownView v(Picture(), 0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        const Bitmap opening = patterned(300, 400, PixelFormat::Bgr24);
        // Reads the screen instead of calling render(), which would itself cause painting and hide
        // a view that had not painted yet. The grab covers the whole view, so the viewport's point
        // is mapped to it first.
        const auto onScreen = [&](int x, int y) {
            const QPoint at = v.view.viewport()->mapTo(&v.view, QPoint(x, y));
            return v.view.screen()->grabWindow(v.view.winId()).toImage().pixel(at);
        };
        // Twenty rows do not fill the visible part, so the background must remain.
        v.view.showOpeningRows(opening, 20);
        QCOMPARE(onScreen(10, 10), v.background());
        v.view.showOpeningRows(opening, 400);
        QCOMPARE(v.view.canvasSize(), QSize(300, 400));
        QCOMPARE(onScreen(10, 10), colourAt(opening, 10, 10));
        QCOMPARE(onScreen(190, 120), colourAt(opening, 190, 120));
    }

    // A vector picture far past the cached size draws only its visible part, still in place:
    // red on the left half, blue on the right.
    void drawsAHugeVectorPictureByItsVisiblePart() {
        VectorImage halves{100, 10,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='10'"
                           " viewBox='0 0 100 10'><rect width='50' height='10' fill='red'/>"
                           "<rect x='50' width='50' height='10' fill='blue'/></svg>"};
        ShownView v(Picture(halves), 1000000000, 100000000);
        // The picture is enlarged 10000000 times each way, which puts the border at 50 in the SVG
        // on column 500000000.
        const int middle = 500000000;
        // Scrolling to 100 before the middle puts the border at viewport column 100. Columns 98
        // and 102 lie on either side with a little room, so a blended edge does not disturb the
        // exact colours.
        v.scrollTo(middle - 100, 12345678);
        const QImage painted = v.painted();
        QCOMPARE(painted.pixel(98, 10), qRgb(255, 0, 0));
        QCOMPARE(painted.pixel(102, 10), qRgb(0, 0, 255));
    }
};

QTEST_MAIN(ImageViewTest)
#include "image_view_test.moc"
