// The codecs and the stretch on a 24-megapixel photo-like picture, each beside its yardstick:
// TurboJPEG's own decode and encode, memcpy of the same bytes and the file's own I/O.
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "image/stretch.h"
#include "io/file_io.h"
#include "support/bmp_file.h"
#include "support/cmyk_profile.h"
#include "support/libjpeg_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <turbojpeg.h>
#include <unistd.h>

namespace {

using pix::Bitmap;
using pix::PixelFormat;

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kQuality = 90;
const char* const kBmpPath = "/tmp/pixmoira-codec-bench.bmp";
const char* const kRawPath = "/tmp/pixmoira-codec-bench.raw";

// Smooth gradients and waves with a little noise, so JPEG sizes are those of a photograph.
const Bitmap& photo() {
    static const Bitmap picture = [] {
        Bitmap bitmap = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        std::uint32_t seed = 1;
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* pixel = bitmap.row(y);
            for (int x = 0; x < kWidth; ++x, pixel += 3) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = int(seed >> 28) - 8;
                const double wave = 40 * std::sin(x / 170.0) * std::cos(y / 130.0);
                const auto clamp = [](double v) {
                    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
                };
                pixel[0] = clamp(60 + 120.0 * y / kHeight + wave + noise);
                pixel[1] = clamp(90 + 80.0 * x / kWidth - wave + noise);
                pixel[2] = clamp(200 - 100.0 * (x + y) / (kWidth + kHeight) + wave / 2 + noise);
            }
        }
        return bitmap;
    }();
    return picture;
}

const std::vector<std::uint8_t>& photoJpeg() {
    static const std::vector<std::uint8_t> bytes = pix::encodeJpeg(photo(), kQuality);
    return bytes;
}

const std::vector<std::uint8_t>& photoBmp() {
    static const std::vector<std::uint8_t> bytes = pix::test::bmpFile(photo());
    return bytes;
}

// Puts a fixture file in place for the reading benchmarks.
void writeFile(const char* path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot open the bench file");
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            throw std::runtime_error("cannot write the bench file");
        data += written;
        size -= std::size_t(written);
    }
    ::close(fd);
}

void pixelBytes(benchmark::State& state, std::size_t perIteration) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(perIteration));
}

// JPEG decode.

void JpegDecode(benchmark::State& state) {
    const auto& jpeg = photoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(pix::decodeJpeg(jpeg));
    pixelBytes(state, photo().byteSize());
    state.counters["jpeg_bytes"] = double(jpeg.size());
}
BENCHMARK(JpegDecode);

// Into the same fresh picture memory our decoder fills, so only the decoding differs.
void JpegDecodeTurbo(benchmark::State& state) {
    const auto& jpeg = photoJpeg();
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        Bitmap out = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        if (tjDecompress2(handle, jpeg.data(), jpeg.size(), out.data(), kWidth, 0, kHeight,
                          TJPF_BGR, 0) != 0)
            state.SkipWithError(tjGetErrorStr2(handle));
        benchmark::DoNotOptimize(out.data());
    }
    tjDestroy(handle);
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(JpegDecodeTurbo);

// The file dialogs' preview: the same file decoded at an eighth, beside the whole decode above.
void JpegDecodeReducedPreview(benchmark::State& state) {
    const auto& jpeg = photoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(pix::decodeJpegReduced(jpeg, 256));
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(JpegDecodeReducedPreview);

// A CMYK photograph as print work stores it (Adobe's inverted samples, 255 no ink), with its
// own profile or without, decoded beside the RGB file of the same picture in each iteration:
// vs_rgb is what the colour conversion adds.
const std::vector<std::uint8_t>& photoCmykJpeg(bool withProfile) {
    static const std::vector<std::uint8_t> plain = [] {
        std::vector<std::uint8_t> samples(std::size_t(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* pixel = photo().row(y);
            std::uint8_t* sample = samples.data() + std::size_t(y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x, pixel += 3, sample += 4) {
                const int light = std::max({pixel[0], pixel[1], pixel[2], std::uint8_t(1)});
                sample[0] = std::uint8_t(pixel[2] * 255 / light);
                sample[1] = std::uint8_t(pixel[1] * 255 / light);
                sample[2] = std::uint8_t(pixel[0] * 255 / light);
                sample[3] = std::uint8_t(light);
            }
        }
        return pix::test::libjpegFile(
            samples, kWidth, kHeight, JCS_CMYK, 4,
            [](jpeg_compress_struct& info) { jpeg_set_quality(&info, kQuality, TRUE); });
    }();
    static const std::vector<std::uint8_t> profiled =
        pix::test::withIccProfile(plain, pix::test::pressCmykProfile());
    return withProfile ? profiled : plain;
}

// Arguments: with the profile (1) or without; rows heard as they come, as the window paints
// them (1), or the whole picture at once.
void JpegDecodeCmykBesideRgb(benchmark::State& state) {
    const auto& cmyk = photoCmykJpeg(state.range(0) != 0);
    const auto& rgb = photoJpeg();
    pix::RowsDecoded rowsDecoded;
    if (state.range(1) != 0)
        rowsDecoded = [](const Bitmap& picture, int rows) {
            benchmark::DoNotOptimize(picture.row(rows - 1));
        };
    double cmykSeconds = 0, rgbSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pix::decodeJpeg(cmyk, rowsDecoded));
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pix::decodeJpeg(rgb, rowsDecoded));
        cmykSeconds += std::chrono::duration<double>(middle - start).count();
        rgbSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
    }
    state.counters["vs_rgb"] = cmykSeconds / rgbSeconds;
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(JpegDecodeCmykBesideRgb)
    ->ArgNames({"profile", "rows_heard"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// JPEG encode.

void JpegEncode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pix::encodeJpeg(photo(), kQuality));
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(JpegEncode);

void JpegEncodeTurbo(benchmark::State& state) {
    tjhandle handle = tjInitCompress();
    for (auto _ : state) {
        unsigned char* out = nullptr;
        unsigned long size = 0;
        if (tjCompress2(handle, photo().data(), kWidth, 0, kHeight, TJPF_BGR, &out, &size,
                        TJSAMP_420, kQuality, 0) != 0)
            state.SkipWithError(tjGetErrorStr2(handle));
        benchmark::DoNotOptimize(out);
        tjFree(out);
    }
    tjDestroy(handle);
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(JpegEncodeTurbo);

// BMP write and read as saving and opening do them, beside memcpy of the pixels and the same
// file I/O of as many bytes (an atomic, flushed write; a read into picture memory).

void BmpWrite(benchmark::State& state) {
    for (auto _ : state)
        pix::writePictureFile(kBmpPath, photo(), false, kQuality);
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(BmpWrite);

void BmpRead(benchmark::State& state) {
    writeFile(kBmpPath, photoBmp().data(), photoBmp().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(pix::readBitmapFile(kBmpPath));
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(BmpRead);

// The open beside a read of the same bytes into fresh memory, both timed in each iteration: the
// rows go straight from the file into the picture, so the goal is a ratio near 1.
void BmpReadBesideFileRead(benchmark::State& state) {
    writeFile(kBmpPath, photoBmp().data(), photoBmp().size());
    double bmp = 0, read = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            const Bitmap bitmap = pix::readBitmapFile(kBmpPath);
            benchmark::DoNotOptimize(bitmap.data());
        }
        const auto middle = std::chrono::steady_clock::now();
        {
            const pix::FileBytes bytes = pix::readFileBytes(kBmpPath);
            benchmark::DoNotOptimize(bytes.data());
        }
        bmp += std::chrono::duration<double>(middle - start).count();
        read += std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
    }
    state.counters["vs_read"] = bmp / read;
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(BmpReadBesideFileRead);

void PixelsMemcpy(benchmark::State& state) {
    for (auto _ : state) {
        Bitmap copy = Bitmap::uninitialized(kWidth, kHeight, PixelFormat::Bgr24);
        std::memcpy(copy.data(), photo().data(), photo().byteSize());
        benchmark::DoNotOptimize(copy.data());
    }
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(PixelsMemcpy);

void FileWriteSameBytes(benchmark::State& state) {
    for (auto _ : state)
        pix::writeFileAtomically(kRawPath, photoBmp());
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(FileWriteSameBytes);

void FileReadSameBytes(benchmark::State& state) {
    writeFile(kRawPath, photoBmp().data(), photoBmp().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(pix::readFileBytes(kRawPath));
    pixelBytes(state, photo().byteSize());
}
BENCHMARK(FileReadSameBytes);

// Stretch, beside memcpy of the bytes it must touch: the source rows it reads and the output
// it writes. The argument is the percent.

std::size_t touchedBytes(int percent) {
    const int height = kHeight * percent / 100;
    std::size_t rowsRead = 0;
    for (int y = 0, last = -1; y < height; ++y) {
        const int row = int(std::int64_t(y) * kHeight / height);
        rowsRead += row != last;
        last = row;
    }
    const std::size_t output = std::size_t(kWidth * percent / 100) * 3 * std::size_t(height);
    return rowsRead * kWidth * 3 + output;
}

void Stretch(benchmark::State& state) {
    const int percent = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pix::stretchNearest(photo(), kWidth * percent / 100, kHeight * percent / 100));
    pixelBytes(state, touchedBytes(percent));
}
BENCHMARK(Stretch)->Arg(10)->Arg(50)->Arg(150);

void StretchTouchedMemcpy(benchmark::State& state) {
    const std::size_t size = touchedBytes(int(state.range(0)));
    std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[size]());
    std::unique_ptr<std::uint8_t[]> target(new std::uint8_t[size]());
    for (auto _ : state) {
        std::memcpy(target.get(), source.get(), size);
        benchmark::ClobberMemory();
    }
    pixelBytes(state, size);
}
BENCHMARK(StretchTouchedMemcpy)->Arg(10)->Arg(50)->Arg(150);

// The same with the output's share copied into a new bitmap, as the stretch's own output is:
// the system's clearing of fresh pages, a large part of an enlargement, is then in both.
void StretchTouchedMemcpyIntoNewBitmap(benchmark::State& state) {
    const int percent = int(state.range(0));
    const int width = kWidth * percent / 100, height = kHeight * percent / 100;
    const std::size_t size = touchedBytes(percent);
    const std::size_t output = std::size_t(width) * 3 * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[size]());
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[size - output]());
    for (auto _ : state) {
        pix::Bitmap target = pix::Bitmap::uninitialized(width, height, pix::PixelFormat::Bgr24);
        std::memcpy(rows.get(), source.get(), size - output);
        std::memcpy(target.data(), source.get() + size - output, output);
        benchmark::DoNotOptimize(target.data());
    }
    pixelBytes(state, size);
}
BENCHMARK(StretchTouchedMemcpyIntoNewBitmap)->Arg(10)->Arg(50)->Arg(150);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    photo(); // made once here, so the first benchmark does not time it
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::unlink(kBmpPath);
    ::unlink(kRawPath);
}
