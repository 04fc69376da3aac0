// Opening a 24-megapixel JPEG in the real main window: from the window's making to the first
// paint of the picture, beside the making of an empty window to its first paint and the
// decode alone, all in the same repetition; the same for a 24-megapixel BMP, beside a read of
// its bytes; the open command on a window already shown; and the memory ten such pages take
// beside their decoded size.
#include "latency_window.h"

#include "image/bmp_codec.h"
#include "image/picture_file.h"

#include "shell/file_arrivals.h"
#include "support/bmp_file.h"

#include <unistd.h>

using namespace pix;
using namespace pix::bench;

namespace {

const std::string& photo24() {
    static const std::string path = photoFile("photo24.jpg", 6000, 4000);
    return path;
}

// The same photograph as a 24-bit BMP, stored bottom-up as BMP files usually are.
const std::string& photo24Bmp() {
    static const std::string path = [] {
        std::string bmp = benchFolder().filePath("photo24.bmp").toStdString();
        writeFileAtomically(bmp, test::bmpFile(readBitmapFile(photo24())));
        return bmp;
    }();
    return path;
}

Timing decode(const std::string& path) {
    const FileBytes bytes = readFileBytes(path);
    return timed([&] {
        const Bitmap bitmap = decodeJpeg(bytes);
        benchmark::DoNotOptimize(bitmap.data());
    });
}

// From the window's making until its picture area has painted, the files handed over as the
// command line hands them; with no files the window's first paint stands for the picture's.
Timing startToPaint(const std::vector<std::string>& files) {
    const Stopwatch watch;
    LatencyWindow w;
    w.counter.watch = watch;
    w.window.show();
    openArrivedFiles(w.window, files);
    if (files.empty()) {
        while (w.counter.allPaints == 0)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        return watch.elapsed();
    }
    w.waitForPaint(0);
    return w.counter.firstPaint;
}

void BM_StartWith24MPJpeg(benchmark::State& state) {
    for (auto _ : state) {
        const Timing empty = startToPaint({});
        const Timing opened = startToPaint({photo24()});
        const Timing decoded = decode(photo24());
        report(state, opened);
        state.counters["empty_window_ms"] = empty.wallMs;
        state.counters["decode_ms"] = decoded.wallMs;
        // The goal: at most 1.2.
        state.counters["over_empty_vs_decode"] = (opened.wallMs - empty.wallMs) / decoded.wallMs;
        state.counters["cpu_over_empty_vs_decode"] = (opened.cpuMs - empty.cpuMs) / decoded.cpuMs;
    }
}

// A BMP's pixels are its file's bytes: the open beside a read of them into fresh memory.
void BM_StartWith24MPBmp(benchmark::State& state) {
    for (auto _ : state) {
        const Timing empty = startToPaint({});
        const Timing opened = startToPaint({photo24Bmp()});
        const Timing read = timed([] {
            const FileBytes bytes = readFileBytes(photo24Bmp());
            benchmark::DoNotOptimize(bytes.data());
        });
        report(state, opened);
        state.counters["empty_window_ms"] = empty.wallMs;
        state.counters["read_ms"] = read.wallMs;
        state.counters["over_empty_vs_read"] = (opened.wallMs - empty.wallMs) / read.wallMs;
    }
}

void BM_OpenMenu24MPJpeg(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        w.host.openAnswers.push_back({photo24()});
        const Timing command = w.timeToPaint([&] { w.menuAction(MenuId::Load1)->trigger(); });
        reportBeside(state, command, decode(photo24()));
    }
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Ten 24-megapixel pages: the growth of resident memory beside their decoded pixels.
void BM_TenPagesMemory(benchmark::State& state) {
    for (auto _ : state) {
        LatencyWindow w;
        w.showAndSettle();
        const double before = residentMegabytes();
        report(state, timed([&] {
                   for (int i = 0; i < 10; ++i)
                       w.openByMenu(photo24());
               }));
        const double decoded = 10.0 * 6000 * 4000 * 3 / (1 << 20);
        const double growth = residentMegabytes() - before;
        state.counters["growth_MB"] = growth;
        state.counters["decoded_MB"] = decoded;
        // The goal: at most 1.
        state.counters["vs_allowed"] = growth / (1.15 * decoded + 80);
    }
}

} // namespace

BENCHMARK(BM_StartWith24MPJpeg)->Apply(fiveRuns);
BENCHMARK(BM_StartWith24MPBmp)->Apply(fiveRuns);
BENCHMARK(BM_OpenMenu24MPJpeg)->Apply(fiveRuns);
BENCHMARK(BM_TenPagesMemory)->Apply(fiveRuns);
