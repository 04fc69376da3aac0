// A fresh 24-megapixel bitmap, allocated and touched page by page, beside a memcpy of as many
// bytes into a buffer whose pages are already in place: what a new picture costs over the
// copy that fills it.
#include "image/bitmap.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace pix {
namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr std::size_t kPage = 4096;

void MemcpyIntoTouched(benchmark::State& state) {
    const Bitmap source(kWidth, kHeight, PixelFormat::Bgr24);
    Bitmap target(kWidth, kHeight, PixelFormat::Bgr24);
    std::memset(target.data(), 1, target.byteSize());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.byteSize());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.byteSize()));
}
BENCHMARK(MemcpyIntoTouched)->Unit(benchmark::kMillisecond);

void NewBitmapFirstTouch(benchmark::State& state) {
    for (auto _ : state) {
        Bitmap bitmap = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        for (std::size_t i = 0; i < bitmap.byteSize(); i += kPage)
            bitmap.data()[i] = 1;
        benchmark::DoNotOptimize(bitmap.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(NewBitmapFirstTouch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pix

BENCHMARK_MAIN();
