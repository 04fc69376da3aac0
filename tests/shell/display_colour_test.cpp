#include "image/jpeg_file_builder.h"
#include "shell/image_view.h"
#include "support/display_p3.h"

#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>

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

// The largest difference of one component between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The picture's numbers converted from profile to sRGB by lcms2 itself.
QImage convertedByLcms(const Bitmap& source, const std::vector<std::uint8_t>& profile) {
    QImage expected = asNumbers(source);
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
    cmsHPROFILE to = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform =
        cmsCreateTransform(from, TYPE_BGRA_8, to, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    for (int y = 0; y < expected.height(); ++y)
        cmsDoTransform(transform, expected.scanLine(y), expected.scanLine(y),
                       cmsUInt32Number(expected.width()));
    cmsDeleteTransform(transform);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
    return expected;
}

// Every colour of a 16-step grid, and every grey.
Bitmap colourGrid() {
    Bitmap bitmap(64, 68, PixelFormat::Bgr24);
    std::uint8_t* pixel = bitmap.data();
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                *pixel++ = std::uint8_t(b);
                *pixel++ = std::uint8_t(g);
                *pixel++ = std::uint8_t(r);
            }
    for (int v = 0; v < 256; ++v)
        for (int i = 0; i < 3; ++i)
            *pixel++ = std::uint8_t(v);
    return bitmap;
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
    // The screen here is sRGB (no desktop profile): the numbers shown as they look, within a
    // level of lcms2's own conversion over every colour of a grid.
    void paintsATaggedPictureInScreenColoursAndKeepsItsNumbers_data() {
        QTest::addColumn<std::vector<std::uint8_t>>("profile");
        QTest::newRow("Display P3") << test::displayP3Profile();
        QTest::newRow("Adobe RGB") << test::adobeRgbProfile();
    }
    void paintsATaggedPictureInScreenColoursAndKeepsItsNumbers() {
        QFETCH(std::vector<std::uint8_t>, profile);
        const Bitmap source = colourGrid();
        const Picture picture = withSegments(source, test::iccSegments(profile, 500));
        const QImage shown = painted(picture);
        QVERIFY(largestDifference(shown, convertedByLcms(source, profile)) <= 1);
        // Both are wider than sRGB: a saturated green shows otherwise than its numbers.
        QVERIFY(largestDifference(shown, asNumbers(source)) > 20);
        QCOMPARE(*picture.bitmap(), source);
    }

    // The converted part is kept for repaints only while the page shows the same picture at
    // the same size: after an effect, the new pixels are converted.
    void repaintsConvertTheNewPictureAfterAChange() {
        const std::vector<std::uint8_t> p3 = test::displayP3Profile();
        Bitmap first = colourGrid();
        Bitmap second = colourGrid();
        for (std::size_t i = 0; i < second.byteSize(); ++i)
            second.data()[i] = std::uint8_t(255 - second.data()[i]);
        ImageView view;
        view.resize(200, 150);
        view.show();
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        for (const Bitmap* source : {&first, &second, &first}) {
            view.draw({withSegments(*source, test::iccSegments(p3, 500)), source->width(),
                       source->height(), false});
            view.viewport()->render(&image);
            view.viewport()->render(&image); // the kept part
            const QImage shown = image.copy(0, 0, source->width(), source->height());
            QVERIFY(largestDifference(shown, convertedByLcms(*source, p3)) <= 1);
        }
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
