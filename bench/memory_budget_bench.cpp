#include "image/bitmap.h"
#include "image/picture_memory.h"
#include "io/memory_budget.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// What asking the system for its memory figures costs the smallest picture that asks: compare
// NewCheckedBitmap (the question, then a fresh 1 MB buffer filled) with NewUncheckedBuffer (the
// same buffer without the question), and AskTheSystem alone with either.

namespace pix {
namespace {

constexpr int kWidth = 1024, kHeight = 342; // 3 x 1024 x 342 bytes: just over the threshold
constexpr std::size_t kBytes = std::size_t(3) * kWidth * kHeight;
static_assert(std::int64_t(kBytes) >= kCheckedPictureBytes);

const std::vector<std::uint8_t>& source() {
    static const std::vector<std::uint8_t> bytes(kBytes, 77);
    return bytes;
}

void NewUncheckedBuffer(benchmark::State& state) {
    for (auto _ : state) {
        void* memory = std::malloc(kBytes);
        std::memcpy(memory, source().data(), kBytes);
        benchmark::DoNotOptimize(memory);
        std::free(memory);
    }
}
BENCHMARK(NewUncheckedBuffer)->Unit(benchmark::kMicrosecond);

void NewCheckedBitmap(benchmark::State& state) {
    for (auto _ : state) {
        Bitmap bitmap = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        std::memcpy(bitmap.data(), source().data(), kBytes);
        benchmark::DoNotOptimize(bitmap.data());
    }
}
BENCHMARK(NewCheckedBitmap)->Unit(benchmark::kMicrosecond);

void AskTheSystem(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureMemoryBudget());
}
BENCHMARK(AskTheSystem)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pix

BENCHMARK_MAIN();
