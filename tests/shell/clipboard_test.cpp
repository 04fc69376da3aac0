#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_file_builder.h"
#include "image/jpeg_metadata.h"
#include "image/png_chunks.h"
#include "image/png_writer.h"
#include "io/file_io.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"
#include "support/bmp_file.h"
#include "support/display_p3.h"
#include "support/state_setup.h"

#include <QBuffer>
#include <QClipboard>
#include <QColorSpace>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace pix;

namespace {

// 3 x 2 pixels, pixel (x, y) = red 40 x, green 100 y, blue 7.
QImage smallImage() {
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    return image;
}

// The same picture as smallImage, stored as blue, green, red: pixel (2, 1) is the bytes 7, 100,
// 80. The two must stay in step, since tests compare one with the other after conversion.
Bitmap smallBitmap() {
    Bitmap bitmap(3, 2, PixelFormat::Bgr24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            pixel[0] = 7;
            pixel[1] = std::uint8_t(100 * y);
            pixel[2] = std::uint8_t(40 * x);
        }
    return bitmap;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// This constructor copies the bytes, so the vector may be a temporary, as it is where the encoders
// are called.
QByteArray bytes(const std::vector<std::uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// The CRC-32 that PNG uses, worked out bit by bit from the lowest bit up. 0u - (crc & 1u) is all
// ones when the low bit is set and zero otherwise, so the polynomial is mixed in only for a set
// bit.
std::uint32_t crc32(const char* data, int size) {
    std::uint32_t crc = 0xffffffffu;
    for (int i = 0; i < size; ++i) {
        crc ^= std::uint8_t(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims width x height.
QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray png = pngOf(smallImage());
    // Signature (8), IHDR length (4), "IHDR" (4), width and height, ..., CRC over type and data.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The sum covers 17 bytes from offset 12, the 4 of the type and 13 of data, and is stored
    // right behind them at 12 + 17 = 29. Without a new sum the header would count as damaged, and
    // the test would not reach the size limit.
    qToBigEndian(crc32(png.constData() + 12, 17), png.data() + 29);
    return png;
}

void offer(const QString& format, const QByteArray& data) {
    auto* mime = new QMimeData;
    mime->setData(format, data);
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// The real window with a file dropped on it as its one page: the small picture as a BMP
// unless told otherwise.
struct WindowWithPage {
    // The order of the members matters: the window is built from the folder's path and a reference
    // to the host, and being declared last it is destroyed first.
    QTemporaryDir folder;
    QtHost host;
    MainWindow window{host, folder.filePath("Pixmoira.ini").toStdString(), "/home/someone/"};

    explicit WindowWithPage(const std::string& name = "page.bmp",
                            const std::vector<std::uint8_t>& file = test::bmpFile(smallBitmap())) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        writeFileAtomically(path, file);
        host.attach(&window, [this] { window.drawModel(); });
        window.dispatch(event::FilesDropped{{path}});
    }
};

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void availabilityFollowsTheReadingRule_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("picture");
        QTest::newRow("empty") << QString() << QByteArray() << false;
        QTest::newRow("text only") << "text/plain" << QByteArray("999") << false;
        QTest::newRow("html only") << "text/html" << QByteArray("<img src=x>") << false;
        QTest::newRow("PNG only") << "image/png" << pngOf(smallImage()) << true;
        QTest::newRow("JPEG") << "image/jpeg" << bytes(encodeJpeg(smallBitmap(), 100)) << true;
        QTest::newRow("BMP") << "image/bmp" << bytes(test::bmpFile(smallBitmap())) << true;
    }
    void availabilityFollowsTheReadingRule() {
        QFETCH(QString, format);
        QFETCH(QByteArray, data);
        QFETCH(bool, picture);
        if (format.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            offer(format, data);
        QtHost host;
        QCOMPARE(host.clipboardHasPicture(), picture);
        const Picture read = host.clipboardPicture();
        QCOMPARE(read.empty(), !picture);
        if (picture) {
            QCOMPARE(read.width(), 3);
            QCOMPARE(read.height(), 2);
        }
    }

    void exactPixelsComeFromPngBmpAndQtImages() {
        QtHost host;
        const Bitmap expected = smallBitmap();
        offer("image/png", pngOf(smallImage()));
        QVERIFY(*host.clipboardPicture().bitmap() == expected);
        offer("image/bmp", bytes(test::bmpFile(expected)));
        QVERIFY(*host.clipboardPicture().bitmap() == expected);
        QGuiApplication::clipboard()->setImage(smallImage());
        QVERIFY(host.clipboardHasPicture());
        QVERIFY(*host.clipboardPicture().bitmap() == expected);
    }

    // Transparent parts come out on white, a half-transparent pixel half way there; opaque
    // pixels keep their values. From a PNG and from a Qt program's image alike.
    void transparentPartsComeOutOnWhite() {
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
        // Black at 128 of 255 over white leaves 255 - 128 = 127 in each channel; the check below
        // allows one step of rounding either way.
        image.setPixel(1, 0, qRgba(0, 0, 0, 128));
        image.setPixel(2, 0, qRgba(200, 100, 7, 255));
        QtHost host;
        for (const bool png : {true, false}) {
            if (png)
                offer("image/png", pngOf(image));
            else
                QGuiApplication::clipboard()->setImage(image);
            const Picture picture = host.clipboardPicture();
            QVERIFY(picture.bitmap());
            const std::uint8_t* row = picture.bitmap()->row(0);
            QCOMPARE(std::vector<int>(row, row + 3), (std::vector<int>{255, 255, 255}));
            // A pixel takes three bytes, so bytes 3 to 5 are the half-transparent one in the
            // middle.
            for (int channel = 3; channel < 6; ++channel)
                QVERIFY2(std::abs(row[channel] - 127) <= 1, png ? "PNG" : "Qt image");
            QCOMPARE(std::vector<int>(row + 6, row + 9), (std::vector<int>{7, 100, 200}));
        }
    }

    void anSvgIsPastedAsTheDrawingItself() {
        offer("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                               "<rect width='40' height='30' fill='red'/></svg>");
        QtHost host;
        QVERIFY(host.clipboardHasPicture());
        const Picture picture = host.clipboardPicture();
        QVERIFY(picture.vector());
        QCOMPARE(picture.width(), 40);
        QCOMPARE(picture.height(), 30);
    }

    void aPictureBeyondThePixelLimitIsRefusedUndecoded() {
        // The header claims 4.9 billion pixels while the data still holds 3 x 2. The clipboard
        // does report a picture, so that answer is no promise that reading it will succeed.
        offer("image/png", pngClaiming(70000, 70000));
        QtHost host;
        QVERIFY(host.clipboardHasPicture());
        QVERIFY_THROWS_EXCEPTION(Error, host.clipboardPicture());
    }

    void damagedDataIsAFailureNotAPicture() {
        QtHost host;
        for (const char* format : {"image/png", "image/jpeg", "image/bmp", "image/svg+xml"}) {
            // The format says picture but the bytes do not, which has to raise an Error; an empty
            // Picture is the answer for a clipboard without one.
            offer(format, "not a picture");
            QVERIFY_THROWS_EXCEPTION(Error, host.clipboardPicture());
        }
    }

    // Copy a page shown at 200 percent: other programs read the shown size as PNG, Qt
    // programs as an image, and pasting it back gives the same pixels.
    void aCopyIsOfferedAsPngAndAsQtsImage() {
        WindowWithPage w;
        QtHost& host = w.host;
        MainWindow& window = w.window;
        WindowModel& model = window.model();
        editPage(model, 0, [&](Page& page) {
            page.record[PageField::WidthPercent] = "200";
            page.record[PageField::HeightPercent] = "200";
        });
        window.dispatch(event::TabChange{0});
        window.dispatch(event::MenuClick{MenuId::Copy1});

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("image/png"));
        QVERIFY(data->hasImage());
        const QImage png = QImage::fromData(data->data("image/png"), "PNG");
        QCOMPARE(png.size(), QSize(6, 4));
        QCOMPARE(png.pixel(5, 3), qRgb(80, 100, 7));
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), QSize(6, 4));

        QVERIFY(model.controls().menuItem(MenuId::Paste2).enabled);
        const Picture back = host.clipboardPicture();
        QCOMPARE(back.width(), 6);
        QCOMPARE(back.bitmap()->row(3)[3 * 5 + 2], std::uint8_t(80));
    }

    // A photo with a colour profile, copied at 200 percent: the PNG carries the profile byte
    // for byte, and its pixels are the page's own, unconverted.
    void aCopiedPngCarriesThePagesProfile() {
        const std::vector<std::uint8_t> profile = test::displayP3Profile();
        JpegMetadata metadata;
        metadata.segments = test::iccSegments(profile, 1000);
        WindowWithPage w("photo.jpg", encodeJpeg(smallBitmap(), 95, &metadata));
        MainWindow& window = w.window;
        WindowModel& model = window.model();
        editPage(model, 0, [&](Page& page) {
            page.record[PageField::WidthPercent] = "200";
            page.record[PageField::HeightPercent] = "200";
        });
        window.dispatch(event::TabChange{0});
        window.dispatch(event::MenuClick{MenuId::Copy1});

        const QByteArray png = QGuiApplication::clipboard()->mimeData()->data("image/png");
        const auto carried = test::pngIccProfile(
            {reinterpret_cast<const std::uint8_t*>(png.constData()), std::size_t(png.size())});
        QVERIFY(carried);
        QVERIFY(*carried == profile);
        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.size(), QSize(6, 4));
        const std::uint8_t* page = model.pages()[0].picture.bitmap()->row(1) + 3 * 2;
        QCOMPARE(image.pixel(5, 3), qRgb(page[2], page[1], page[0]));
    }

    // A picture pasted from another program keeps the colour profile it came with, a PNG's
    // iCCP or a Qt program's colour space, so it shows and saves in its colours; sRGB and no
    // profile at all give a picture without one.
    void aPastedPictureKeepsItsProfile() {
        QtHost host;
        const std::vector<std::uint8_t> p3 = test::displayP3Profile();
        const auto pastedProfile = [&] {
            const Picture pasted = host.clipboardPicture();
            return pasted.metadata() ? iccProfile(*pasted.metadata()) : std::vector<std::uint8_t>{};
        };
        offer("image/png", bytes(encodePng(smallBitmap(), p3)));
        QVERIFY(pastedProfile() == p3);
        QImage image = smallImage();
        image.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(p3.data()), qsizetype(p3.size()))));
        QGuiApplication::clipboard()->setImage(image);
        QVERIFY(pastedProfile() == p3);

        image.setColorSpace(QColorSpace::SRgb);
        QGuiApplication::clipboard()->setImage(image);
        QVERIFY(pastedProfile().empty());
        offer("image/png", pngOf(smallImage()));
        QVERIFY(pastedProfile().empty());
    }

    // A pasted JPEG opens as its file does, upright and in its colours, and keeps nothing else
    // of what its file said (where it was taken goes nowhere by a paste).
    void aPastedJpegIsUprightInItsColoursAndWithoutItsDescription() {
        QtHost host;
        const std::vector<std::uint8_t> p3 = test::displayP3Profile();
        std::vector<JpegSegment> segments = test::iccSegments(p3, 1000);
        segments.insert(segments.begin(), test::ExifBlock(6).segment());
        offer("image/jpeg", bytes(test::withSegments(encodeJpeg(smallBitmap(), 95), segments)));
        const Picture pasted = host.clipboardPicture();
        QCOMPARE(pasted.width(), smallBitmap().height());
        QCOMPARE(pasted.height(), smallBitmap().width());
        QVERIFY(pasted.metadata());
        QVERIFY(iccProfile(*pasted.metadata()) == p3);
        for (const JpegSegment& segment : pasted.metadata()->segments)
            QCOMPARE(segment.marker, std::uint8_t(0xE2));
    }

    // At its own size a page goes to the clipboard and comes back from it without a copy:
    // Qt programs read the page's own pixels, and a paste shares them.
    void aCopyAtItsOwnSizeSharesThePagesPixels() {
        WindowWithPage w;
        QtHost& host = w.host;
        MainWindow& window = w.window;
        window.dispatch(event::MenuClick{MenuId::Copy1});

        const Bitmap* page = window.model().pages()[0].picture.bitmap();
        const QImage offered =
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        QCOMPARE(offered.constBits(), page->data());
        QCOMPARE(offered.pixel(2, 1), qRgb(80, 100, 7));
        QCOMPARE(host.clipboardPicture().bitmap(), page);
        window.dispatch(event::MenuClick{MenuId::Paste1});
        QCOMPARE(window.model().pages()[1].picture.bitmap(), page);
    }
};

// Creates the application object before the tests run, which QGuiApplication::clipboard() depends
// on.
QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
