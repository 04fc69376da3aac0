#include "base/error.h"
#include "io/memory_budget.h"
#include "shell/bitmap_image.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"
#include "support/child_process.h"
#include "support/large_files.h"
#include "support/memory_fixtures.h"
#include "support/scripted_host.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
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

// Dialogs scripted, the clipboard the system's.
struct SystemClipboardHost : ScriptedHost {
    QtHost qt;
    bool clipboardHasPicture() override { return qt.clipboardHasPicture(); }
    Picture clipboardPicture() override { return qt.clipboardPicture(); }
};

// Set for the paste run inside a memory group: the PNG files to paste, separated by ':'.
constexpr const char* kPastedVariable = "PIXMOIRA_MEMORY_GROUP_PNGS";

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
    // Each fits alone; the bitmap, made but not yet written, is promised when the rows ask.
    void aQtImageIsRefusedWhenItsBitmapAndConvertedRowsDoNotFitTogether() {
        QImage image(1024, 1024, QImage::Format_RGB32);
        image.fill(Qt::red);
        const ScopedMemoryBudget budget(std::int64_t{5} << 20);
        QVERIFY(refusal([&] { toBitmap(image); }).contains("(必要 3 MB、空き 2 MB)"));
        QCOMPARE(pictureMemoryBudget(), std::int64_t{5} << 20);
    }
    // Pasting a PNG of 8800 x 8800 or 16000 x 16000 in a 700 MB control group: the decoded image
    // is reserved by its header's size before Qt makes it, so the paste is refused with the
    // message instead of the process being killed.
    void aBigPastedPngIsRefusedInAMemoryGroup() {
        if (test::kAddressSanitizer)
            QSKIP("AddressSanitizer's shadow memory would be charged to the group");
        std::string whyNot;
        const auto group = test::MemoryGroup::make(std::int64_t{700} << 20, whyNot);
        if (!group)
            QSKIP(("no memory control group: " + whyNot).c_str());
        QTemporaryDir folder;
        const QString small = folder.filePath("8800.png"), large = folder.filePath("16000.png");
        test::writeBlackPng(small.toStdString(), 8800, 8800);
        test::writeBlackPng(large.toStdString(), 16000, 16000);
        const test::ChildOutcome outcome = test::runChild(
            {QCoreApplication::applicationFilePath().toStdString(), "pasteInsideAMemoryGroup"},
            {.group = group.get(),
             .environment = {std::string(kPastedVariable) + "=" +
                             (small + ":" + large).toStdString()}});
        QCOMPARE(outcome.signal, 0);
        QVERIFY2(outcome.exitCode == 0, outcome.output.c_str());
        QVERIFY2(outcome.output.find("PASS   : ShellMemoryTest::pasteInsideAMemoryGroup()") !=
                     std::string::npos,
                 outcome.output.c_str());
    }
    // Run by the test above, inside its group.
    void pasteInsideAMemoryGroup() {
        const char* files = std::getenv(kPastedVariable);
        if (!files)
            QSKIP("runs inside the group aBigPastedPngIsRefusedInAMemoryGroup makes");
        QtHost qt;
        for (const QString& name : QString(files).split(':')) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto* data = new QMimeData;
            data->setData("image/png", file.readAll());
            QGuiApplication::clipboard()->setMimeData(data);
            const QString side = QFileInfo(name).baseName();
            QVERIFY2(
                refusal([&] {
                    qt.clipboardPicture();
                }).contains("メモリが足りないため " + side + "×" + side + " の画像を扱えません"),
                qPrintable(name));
        }
        // The window's paste says so too.
        QTemporaryDir folder;
        SystemClipboardHost host;
        MainWindow window(host, folder.filePath("Pixmoira.ini").toStdString(), "/home/someone/");
        window.dispatch(event::ShortcutKey{"Ctrl+V", false});
        QCOMPARE(host.messages.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(host.messages[0].text)
                     .startsWith("メモリが足りないため 16000×16000 の画像を扱えません"),
                 host.messages[0].text.c_str());
    }
    void aVectorPictureIsRenderedOnlyWhenItsFourBytesAPixelFit() {
        QtHost host;
        // 2000 x 1000 takes 6 MB as a bitmap but 8 MB while it is drawn.
        const ScopedMemoryBudget budget(std::int64_t{7} << 20);
        QVERIFY(refusal([&] { host.renderVector(kSquare, 2000, 1000); }).contains("2000×1000"));
        // 1000 x 1000 is drawn on 4 MB, then converted: its 3 MB bitmap, made and not yet
        // written, and 3 MB of converted rows beside it.
        QCOMPARE(refusal([&] { host.renderVector(kSquare, 1000, 1000); }), QString("made"));
    }
};

QTEST_MAIN(ShellMemoryTest)
#include "shell_memory_test.moc"
