// Opening a 24-megapixel camera JPEG stored turned (EXIF orientation 3, 6 and 8) beside the
// same picture untagged, both read from a file as the open command reads them, with freed
// picture buffers kept for reuse as the viewer keeps them (so fresh pages' clearing, which
// follows the machine more than the work, is left out of both). Orientation 1 is the tag that
// asks for nothing: the cost of finding it.
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "io/file_io.h"
#include "io/kept_memory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

using pix::Bitmap;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 6000, kHeight = 4000;

// Opening runs on this thread alone; its CPU time is not disturbed by other processes.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Smooth waves with a little noise, so the file is the size of a photograph's.
Bytes photoJpeg() {
    Bitmap bitmap = Bitmap::uninitialized(kWidth, kHeight, pix::PixelFormat::Bgr24);
    std::uint32_t seed = 1;
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* pixel = bitmap.row(y);
        for (int x = 0; x < kWidth; ++x, pixel += 3) {
            seed = seed * 1664525u + 1013904223u;
            const double wave = 40 * std::sin(x / 170.0) * std::cos(y / 130.0);
            const int value = int(120 + wave) + int(seed >> 28) - 8;
            pixel[0] = std::uint8_t(value);
            pixel[1] = std::uint8_t(value + x / 100);
            pixel[2] = std::uint8_t(value + y / 100);
        }
    }
    return pix::encodeJpeg(bitmap, 90);
}

// The file with an EXIF block holding only the orientation, right after the JFIF header.
Bytes tagged(const Bytes& jpeg, int orientation) {
    const Bytes exif{0xFF,
                     0xE1,
                     0,
                     34,
                     'E',
                     'x',
                     'i',
                     'f',
                     0,
                     0,
                     'I',
                     'I',
                     42,
                     0,
                     8,
                     0,
                     0,
                     0,
                     1,
                     0,
                     0x12,
                     1,
                     3,
                     0,
                     1,
                     0,
                     0,
                     0,
                     std::uint8_t(orientation),
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0};
    const std::size_t at = 4 + (std::size_t(jpeg[4]) << 8 | jpeg[5]);
    Bytes file(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at));
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.end());
    return file;
}

std::string writtenFile(int orientation) {
    static const Bytes jpeg = photoJpeg();
    std::string path = "/tmp/pixmoira-photo-bench-" + std::to_string(orientation) + ".jpg";
    pix::writeFileAtomically(path, pix::FilePieces(orientation ? tagged(jpeg, orientation) : jpeg));
    return path;
}

// Each iteration opens the untagged file and then the turned one, so the two see the same
// machine, and the row's time is the turned open's alone.
void OpenOriented(benchmark::State& state) {
    const int orientation = int(state.range(0));
    const std::string untaggedPath = writtenFile(0), orientedPath = writtenFile(orientation);
    pix::keepFreedBuffers(true);
    double untagged = 0, oriented = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(pix::readPictureFile(untaggedPath));
        const double middle = threadSeconds();
        benchmark::DoNotOptimize(pix::readPictureFile(orientedPath));
        const double end = threadSeconds();
        untagged += middle - start;
        oriented += end - middle;
        state.SetIterationTime(end - middle);
    }
    state.counters["vs_untagged"] = oriented / untagged;
}

} // namespace

BENCHMARK(OpenOriented)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
