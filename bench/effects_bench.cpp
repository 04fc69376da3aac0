#include "effects/colour_component.h"
#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>

// Every effect on a 6000 x 4000 picture; compare each time with Memcpy, which copies the same
// 72 MB buffer in the same run (bytes_per_second of both, or their times).

namespace pix {
namespace {

constexpr int kWidth = 6000, kHeight = 4000;

const Bitmap& photo() {
    static const Bitmap image = [] {
        Bitmap bitmap = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        std::uint32_t state = 12345;
        for (std::size_t i = 0; i < bitmap.byteSize(); ++i) {
            state = state * 1664525u + 1013904223u;
            bitmap.data()[i] = std::uint8_t(state >> 24);
        }
        return bitmap;
    }();
    return image;
}

void Memcpy(benchmark::State& state) {
    const Bitmap& source = photo();
    Bitmap target(kWidth, kHeight, PixelFormat::Bgr24); // zero-filled: its pages are in place
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.byteSize());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.byteSize()));
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

// The baseline of the effects that build a new picture: the new buffer's first touch is
// part of their cost.
void MemcpyIntoNewBitmap(benchmark::State& state) {
    const Bitmap& source = photo();
    for (auto _ : state) {
        Bitmap target = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        std::memcpy(target.data(), source.data(), source.byteSize());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.byteSize()));
}
BENCHMARK(MemcpyIntoNewBitmap)->Unit(benchmark::kMillisecond);

// Effects in place run on one working copy: the pixel values do not change their cost.
void InPlace(benchmark::State& state, const std::function<void(Bitmap&)>& effect) {
    Bitmap image = photo();
    for (auto _ : state) {
        effect(image);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(image.byteSize()));
}

void Building(benchmark::State& state, Bitmap (*effect)(const Bitmap&)) {
    const Bitmap& image = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(effect(image));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(image.byteSize()));
}

#define IN_PLACE(name, ...)                                                                        \
    BENCHMARK_CAPTURE(InPlace, name, __VA_ARGS__)->Unit(benchmark::kMillisecond)
#define BUILDING(name, effect)                                                                     \
    BENCHMARK_CAPTURE(Building, name, effect)->Unit(benchmark::kMillisecond)

IN_PLACE(Invert, invertColors);
IN_PLACE(ExchangeRgb, exchangeRgb);
IN_PLACE(Monochrome24, makeMonochrome24);
BUILDING(Monochrome256, makeMonochrome256);
IN_PLACE(SetRed, [](Bitmap& b) {
    changeColorComponent(b, ComponentMode::SetValue, ColorChannel::Red, 255);
});
IN_PLACE(AddGreen, [](Bitmap& b) {
    changeColorComponent(b, ComponentMode::AddValue, ColorChannel::Green, 1);
});
IN_PLACE(AddAll, [](Bitmap& b) {
    changeColorComponent(b, ComponentMode::AddValue, ColorChannel::All, -1);
});
IN_PLACE(GraphPaperInvert1, [](Bitmap& b) { drawGraphPaper(b, GridStyle::Invert, 1); });
IN_PLACE(GraphPaperNoRed10, [](Bitmap& b) { drawGraphPaper(b, GridStyle::NoRed, 10); });
IN_PLACE(Frame500, [](Bitmap& b) { addFrame(b, 500, 1); });
BUILDING(Rotate90, rotate90);
BUILDING(Rotate180, rotate180);
BUILDING(Rotate270, rotate270);
BUILDING(MirrorLeftRight, mirrorLeftRight);
BUILDING(MirrorTopBottom, mirrorTopBottom);
IN_PLACE(BlurWeak, blurWeak);
IN_PLACE(BlurStrong, blurStrong);
IN_PLACE(DarkCloud, darkCloud);
IN_PLACE(Flash, flash);

// Every block size; the worst of them is the one to hold against Memcpy.
void Mosaic(benchmark::State& state) {
    const int blockSize = int(state.range(0));
    InPlace(state, [blockSize](Bitmap& b) { mosaic(b, blockSize); });
}
BENCHMARK(Mosaic)->DenseRange(2, 255)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pix

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    pix::photo(); // made once here, so the first benchmark does not time it
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
