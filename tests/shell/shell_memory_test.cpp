#include "base/error.h"
#include "io/memory_budget.h"
#include "shell/bitmap_image.h"
#include "shell/qt_host.h"

#include <QtTest>

#include <functional>

using namespace pix;

namespace {

const VectorImage kSquare{10, 10,
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" )"
                          R"(height="10"><rect width="10" height="10"/></svg>)"};

// The refusal's text, or "made" when the action went through.
QString refusal(const std::function<void()>& action) {
    try {
        action();
        return "made";
    } catch (const OutOfMemoryError& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

class ShellMemoryTest : public QObject {
    Q_OBJECT

  private slots:
    // The Qt images the shell makes of pictures ask the same budget as the core's bitmaps.
    void aCopyForQtIsRefusedBeyondTheBudget() {
        const Bitmap page(1024, 1024, PixelFormat::Bgr24);
        const ScopedMemoryBudget budget(std::int64_t{1} << 20);
        QVERIFY(refusal([&] { toQImage(page); }).contains("1024×1024"));
    }
    void aQtImageIsRefusedWhenItsConvertedRowsDoNotFit() {
        const QImage image(1024, 1024, QImage::Format_RGB32);
        int asked = 0; // the bitmap fits, the converted rows beside it do not
        const ScopedMemoryBudget budget([&] { return asked++ == 0 ? std::int64_t{1} << 30 : 0; });
        QVERIFY(refusal([&] { toBitmap(image); }).contains("1024×1024"));
        QCOMPARE(asked, 2);
    }
    void aVectorPictureIsRenderedOnlyWhenItsFourBytesAPixelFit() {
        QtHost host;
        // 2000 x 1000 takes 6 MB as a bitmap but 8 MB while it is drawn.
        const ScopedMemoryBudget budget(std::int64_t{7} << 20);
        QVERIFY(refusal([&] { host.renderVector(kSquare, 2000, 1000); }).contains("2000×1000"));
        QCOMPARE(refusal([&] { host.renderVector(kSquare, 1500, 1000); }), QString("made"));
    }
};

QTEST_MAIN(ShellMemoryTest)
#include "shell_memory_test.moc"
