// Run on a screen scaled as HiDPI desktops scale it: twice, unless QT_SCALE_FACTOR names
// another factor (the build registers a fractional run too).
#include "image/jpeg_codec.h"
#include "image/stretch.h"
#include "io/file_io.h"
#include "shell/file/picture_preview.h"
#include "shell/image_view.h"
#include "shell/qt_host.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace pix;

namespace {

Bitmap patterned(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x)
            bitmap.row(y)[x] = std::uint8_t(x * 7 + y * 31);
    return bitmap;
}

QRgb colourAt(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* pixel = bitmap.row(y) + 3 * x;
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// A frameless view of 100 x 80 widget pixels, its canvas starting at the window's corner.
struct ScaledView {
    ImageView view;
    ScaledView(const Picture& picture, int width, int height) {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(100, 80);
        view.draw({picture, width, height, false});
        view.show();
    }
    qreal ratio() const { return view.devicePixelRatioF(); }
    // The window's device pixels as they stand once pending paints are done: its backing
    // store, which the offscreen platform's window grab would cut to the widget size.
    QImage onScreen() {
        QCoreApplication::processEvents();
        const auto* image = dynamic_cast<const QImage*>(view.backingStore()->paintDevice());
        return image ? image->copy() : QImage();
    }
    QRgb background() const { return view.viewport()->palette().color(QPalette::Window).rgb(); }
};

// Where the device pixels of painted differ from whole, the picture stretched at once and
// seen from offset; background beyond it. Empty when they all agree.
QString firstDifference(const QImage& painted, const Bitmap& whole, QPoint offset,
                        QRgb background) {
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const QPoint at = QPoint(x, y) + offset;
            const bool onPicture = at.x() < whole.width() && at.y() < whole.height();
            const QRgb wanted = onPicture ? colourAt(whole, at.x(), at.y()) : background;
            if (painted.pixel(x, y) != wanted)
                return QStringLiteral("device pixel %1,%2").arg(x).arg(y);
        }
    return {};
}

} // namespace

class ScaledViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(qApp->devicePixelRatio() > 1, "run with QT_SCALE_FACTOR"); }

    // The open dialog's preview is drawn in the screen's pixels too, not at the pane's size and
    // stretched: a wide photo fills the pane's width in device pixels.
    void thePreviewIsDrawnInScreenPixels() {
        QTemporaryDir folder;
        const QString path = folder.filePath("photo.jpg");
        writeFileAtomically(path.toStdString(), encodeJpeg(patterned(800, 600), 95));
        PicturePreview preview(nullptr);
        preview.show();
        preview.showFile(path);
        const auto* picture = preview.findChild<QLabel*>("previewPicture");
        QTRY_VERIFY(!picture->pixmap().isNull());
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.devicePixelRatio(), picture->devicePixelRatioF());
        const qreal deviceWidth = picture->contentsRect().width() * picture->devicePixelRatioF();
        QVERIFY2(std::abs(shown.width() - deviceWidth) <= 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(shown.width()).arg(deviceWidth)));
    }

    // At 100 percent each picture pixel is one device pixel, never a block of them.
    void aCheckerboardAt100PercentPaintsOneDevicePixelAPixel() {
        Bitmap board(4, 4, PixelFormat::Bgr24);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                std::memset(board.row(y) + 3 * x, (x + y) % 2 ? 255 : 0, 3);
        ScaledView v(Picture(board), 4, 4);
        const QImage grabbed = v.view.viewport()->grab().toImage();
        QCOMPARE(grabbed.width(), int(std::lround(100 * v.ratio())));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb wanted = x >= 4 || y >= 4 ? v.background()
                                    : (x + y) % 2    ? qRgb(255, 255, 255)
                                                     : qRgb(0, 0, 0);
                QVERIFY2(grabbed.pixel(x, y) == wanted, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
    }

    // Parts painted at different times (small repaints, scrolls that move the screen's pixels
    // and paint the strip that comes in) meet without a seam: the screen always shows the
    // enlarged picture as one whole stretch, nearest neighbour, in device pixels.
    void partsPaintedApartMeetWithoutSeams() {
        const Bitmap source = patterned(7, 5);
        const QSize shown(601, 421);
        const Bitmap whole = stretchNearest(source, shown.width(), shown.height());
        ScaledView v(Picture(source), shown.width(), shown.height());
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        const QRgb background = v.background();
        QCOMPARE(firstDifference(v.onScreen(), whole, {}, background), QString());

        for (const QRect& part : {QRect(3, 5, 7, 9), QRect(10, 1, 1, 1), QRect(33, 0, 5, 80)})
            v.view.viewport()->update(part);
        QCOMPARE(firstDifference(v.onScreen(), whole, {}, background), QString());

        QPoint scroll;
        for (const QPoint step : {QPoint(1, 0), QPoint(3, 1), QPoint(0, 7), QPoint(13, 5)}) {
            scroll += step;
            v.view.horizontalScrollBar()->setValue(scroll.x());
            v.view.verticalScrollBar()->setValue(scroll.y());
            const QPoint offset(int(std::lround(scroll.x() * v.ratio())),
                                int(std::lround(scroll.y() * v.ratio())));
            QCOMPARE(firstDifference(v.onScreen(), whole, offset, background), QString());
        }
        // At the far end the canvas's last pixel meets the viewport's edge, also after a step
        // of less than one widget pixel's device pixels.
        for (QScrollBar* bar : {v.view.horizontalScrollBar(), v.view.verticalScrollBar()})
            bar->setValue(bar->maximum() - 1);
        v.onScreen();
        for (QScrollBar* bar : {v.view.horizontalScrollBar(), v.view.verticalScrollBar()})
            bar->setValue(bar->maximum());
        const QImage end = v.onScreen();
        const QPoint last(shown.width() - end.width(), shown.height() - end.height());
        QCOMPARE(firstDifference(end, whole, last, background), QString());
    }

    // A print at the on-screen size counts the screen in device pixels, as the picture is
    // shown: the offscreen platform's screen is 800 x 800 of them at any scale (give or take
    // one where the scale does not divide it).
    void theScreenIsMeasuredInDevicePixels() {
        const ScreenSize screen = QtHost().screenSize();
        QVERIFY2(std::abs(screen.widthPixels - 800) <= 1,
                 qPrintable(QString::number(screen.widthPixels)));
        QVERIFY2(std::abs(screen.heightPixels - 800) <= 1,
                 qPrintable(QString::number(screen.heightPixels)));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ScaledViewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "scaled_view_test.moc"
