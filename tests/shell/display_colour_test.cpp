#include "image/jpeg_file_builder.h"
#include "shell/image_view.h"
#include "support/display_p3.h"

#include <QtTest>

#include <lcms2.h>

using namespace pix;

namespace {

Bitmap patterned(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (std::size_t i = 0; i < bitmap.byteSize(); ++i)
        bitmap.data()[i] = std::uint8_t(40 + i * 29 % 180);
    return bitmap;
}

// What a view of the picture at its own size paints.
QImage painted(const Picture& picture) {
    ImageView view;
    view.resize(200, 150);
    view.draw({picture, picture.width(), picture.height(), false});
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&image);
    return image.copy(0, 0, picture.width(), picture.height());
}

QImage asNumbers(const Bitmap& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint8_t* p = bitmap.row(y) + 3 * x;
            image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
        }
    return image;
}

Picture withSegments(const Bitmap& bitmap, std::vector<JpegSegment> segments) {
    auto metadata = std::make_shared<JpegMetadata>();
    metadata->segments = std::move(segments);
    return Picture(bitmap, metadata);
}

} // namespace

class DisplayColourTest : public QObject {
    Q_OBJECT

  private slots:
    // The screen here is sRGB (no desktop profile): P3 numbers shown as they look.
    void paintsAP3PictureInScreenColoursAndKeepsItsNumbers() {
        const Bitmap source = patterned(30, 20);
        const std::vector<std::uint8_t> p3 = test::displayP3Profile();
        const Picture picture = withSegments(source, test::iccSegments(p3, 500));
        const QImage shown = painted(picture);

        QImage expected = asNumbers(source);
        cmsHPROFILE from = cmsOpenProfileFromMem(p3.data(), cmsUInt32Number(p3.size()));
        cmsHPROFILE to = cmsCreate_sRGBProfile();
        cmsHTRANSFORM transform =
            cmsCreateTransform(from, TYPE_BGRA_8, to, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
        for (int y = 0; y < expected.height(); ++y)
            cmsDoTransform(transform, expected.scanLine(y), expected.scanLine(y),
                           cmsUInt32Number(expected.width()));
        cmsDeleteTransform(transform);
        cmsCloseProfile(from);
        cmsCloseProfile(to);

        QCOMPARE(shown, expected);
        // P3 is wider than sRGB: a reddish P3 colour is redder on an sRGB screen.
        QVERIFY(qRed(shown.pixel(0, 0)) > qRed(asNumbers(source).pixel(0, 0)) ||
                qGreen(shown.pixel(0, 0)) != qGreen(asNumbers(source).pixel(0, 0)));
        QCOMPARE(*picture.bitmap(), source);
    }

    // Untagged pictures, and profiles that cannot describe these pixels, show the numbers.
    void paintsOtherPicturesAsTheirNumbers_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("untagged") << 0;
        QTest::newRow("EXIF only") << 1;
        QTest::newRow("damaged profile") << 2;
        QTest::newRow("profile in missing pieces") << 3;
    }
    void paintsOtherPicturesAsTheirNumbers() {
        QFETCH(int, kind);
        const Bitmap source = patterned(30, 20);
        const std::vector<std::uint8_t> p3 = test::displayP3Profile();
        std::vector<std::uint8_t> damaged = p3;
        std::fill(damaged.begin() + 20, damaged.end(), 0x5A);
        std::vector<JpegSegment> pieces = test::iccSegments(p3, 200);
        pieces.pop_back();
        const Picture pictures[] = {
            Picture(source),
            withSegments(source, {test::ExifBlock(6).segment()}),
            withSegments(source, test::iccSegments(damaged, 500)),
            withSegments(source, pieces),
        };
        QCOMPARE(painted(pictures[kind]), asNumbers(source));
    }
};

QTEST_MAIN(DisplayColourTest)
#include "display_colour_test.moc"
