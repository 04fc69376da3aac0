// How long a person waits: each command of the real main window, sent as the event a person
// makes (a menu item, a tab click, a key), until the picture's viewport has painted its
// result; beside it, in the same repetition, the kernel that does the command's work alone.
// The first row is the method's own delay: an effect on a picture of 60 x 40 pixels.
#include "latency_window.h"

#include "effects/working_image.h"
#include "image/picture_file.h"
#include "image/stretch.h"

#include <QComboBox>
#include <QLineEdit>

using namespace pix;
using namespace pix::bench;

namespace {

constexpr int kInvert = 9;
constexpr int kBlurStrong = 4;
constexpr int kRotate90 = 10;

const std::string& photo24() {
    static const std::string path = photoFile("photo24.jpg", 6000, 4000);
    return path;
}

const std::string& photo96() {
    static const std::string path = photoFile("photo96.jpg", 12000, 8000);
    return path;
}

// The effect routine alone on a picture already in memory.
Timing effectKernel(int code, const Bitmap& source) {
    Bitmap image = workingImage(Picture(Bitmap(source)));
    const Effect& effect = *findEffect(code);
    return timed([&] {
        effect.run(image, {});
        benchmark::DoNotOptimize(image.data());
    });
}

void BM_MethodDelayTinyInvert(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(photoFile("tiny.jpg", 60, 40));
        report(state, w.timeToPaint([&] { w.clickEffect(kInvert); }));
    }
}

// The first effect after opening, from its menu item to its result painted.
void BM_EffectOn24MP(benchmark::State& state) {
    const int code = int(state.range(0));
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(photo24());
        const Timing command = w.timeToPaint([&] { w.clickEffect(code); });
        reportBeside(state, command,
                     effectKernel(code, *w.window.model().controls().Image1.picture.bitmap()));
    }
}

// From a click on the other tab to its picture painted, both ways; the slower way counts.
void BM_TabSwitch96And24MP(benchmark::State& state) {
    LatencyWindow w;
    w.showAndSettle();
    w.openByMenu(photo96());
    w.openByMenu(photo24());
    for (auto _ : state) {
        const Timing to96 = w.timeToPaint([&] { w.clickTab(0); });
        const Timing to24 = w.timeToPaint([&] { w.clickTab(1); });
        report(state, to96.wallMs > to24.wallMs ? to96 : to24);
        state.counters["to_96MP_ms"] = to96.wallMs;
        state.counters["to_24MP_ms"] = to24.wallMs;
    }
}

// Ctrl+Z after an inversion of a 24-megapixel page.
void BM_UndoOn24MP(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(photo24());
        w.clickEffect(kInvert);
        w.settle();
        report(state, w.timeToPaint([&] { w.pressKey(Qt::Key_Z); }));
    }
}

// Ctrl+S on a changed 24-megapixel page until the command is done, beside the stretch to
// the shown size, the encode and the write of the same picture.
void BM_OverwriteSave24MP(benchmark::State& state) {
    const std::string path = benchFolder().filePath("saved24.jpg").toStdString();
    const std::string kernelPath = benchFolder().filePath("kernel24.jpg").toStdString();
    for (auto _ : state) {
        writeFileAtomically(path, readWholeFile(photo24()));
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(path);
        w.clickEffect(kInvert);
        w.settle();
        const Timing command = timed([&] {
            w.pressKey(Qt::Key_S);
            w.settle();
        });
        const Picture& picture = w.window.model().controls().Image1.picture;
        const Timing kernel = timed([&] {
            const Bitmap stretched =
                stretchNearest(*picture.bitmap(), picture.width(), picture.height());
            writeFileAtomically(kernelPath, encodePictureFile(kernelPath, stretched, 90));
        });
        reportBeside(state, command, kernel);
    }
}

// Ctrl+V of a copied 24-megapixel page into a new page until the window has settled (the new
// page shows the same pixels, so the picture's viewport has nothing to paint), beside a copy
// of its pixels into fresh memory.
void BM_Paste24MP(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(photo24());
        w.pressKey(Qt::Key_C);
        w.settle();
        const Timing command = timed([&] {
            w.pressKey(Qt::Key_V);
            w.settle();
        });
        if (w.window.model().openPageCount() != 2)
            state.SkipWithError("the paste made no page");
        const Timing kernel = timed([&] {
            const Bitmap copy(*w.window.model().controls().Image1.picture.bitmap());
            benchmark::DoNotOptimize(copy.data());
        });
        reportBeside(state, command, kernel);
    }
}

// At 50 percent, the preset box stepped from "Variable" to "1600*1200" by its arrow key.
void BM_PresetChangeAt50Percent(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.openByMenu(photo24());
        for (const char* name : {"ComboBox1", "ComboBox3"}) {
            QLineEdit* edit = w.window.findChild<QComboBox*>(name)->lineEdit();
            edit->selectAll();
            QTest::keyClicks(edit, "50");
        }
        auto* presets = w.window.findChild<QComboBox*>("ComboBox2");
        QTest::keyClick(presets, Qt::Key_End);
        w.settle();
        report(state, w.timeToPaint([&] { QTest::keyClick(presets, Qt::Key_Up); }));
    }
}

} // namespace

BENCHMARK(BM_MethodDelayTinyInvert)->Apply(fiveRuns);
BENCHMARK(BM_EffectOn24MP)->Arg(kInvert)->Arg(kBlurStrong)->Arg(kRotate90)->Apply(fiveRuns);
BENCHMARK(BM_TabSwitch96And24MP)->Apply(fiveRuns);
BENCHMARK(BM_UndoOn24MP)->Apply(fiveRuns);
BENCHMARK(BM_OverwriteSave24MP)->Apply(fiveRuns);
BENCHMARK(BM_Paste24MP)->Apply(fiveRuns);
BENCHMARK(BM_PresetChangeAt50Percent)->Apply(fiveRuns);
