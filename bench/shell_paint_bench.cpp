// Repainting the visible part of a page: a 24-megapixel picture at 10, 100 and 500 percent,
// at 1000000 percent and 16777216 pixels wide (past what a widget can be), against a picture
// the size of the viewport at 100 percent, all through the image view; and the same pictures
// with a Display P3 profile, converted for the screen as they are painted; and a 24-megapixel
// page scrolled by half a viewport before each repaint, so every paint shows a new area (a
// repaint of the same area reuses the converted part).
#include "image/jpeg_file_builder.h"
#include "shell/image_view.h"
#include "support/display_p3.h"

#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace pix;

namespace {

const QSize kViewport(1200, 800);
double baselineSeconds = 0; // one viewport-sized repaint, measured first
double scrolledSeconds = 0; // an untagged page's repaint after a scroll

// Painting runs on this thread alone; its CPU time is not disturbed by other processes.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

Bitmap photo(int width, int height) {
    Bitmap bitmap = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.row(y);
        for (std::size_t i = 0; i < bitmap.rowBytes(); ++i)
            row[i] = std::uint8_t(i * 7 + std::size_t(y) * 13);
    }
    return bitmap;
}

// The picture as a phone's photo carries it: with an embedded Display P3 profile.
Picture tagged(const Bitmap& bitmap) {
    auto metadata = std::make_shared<JpegMetadata>();
    metadata->segments = test::iccSegments(test::displayP3Profile(), 65519);
    return Picture(bitmap, metadata);
}

enum class Measure { Baseline, Repaint, ScrolledBaseline, Scrolled };

// Repaints a viewport's area scrolled to the middle of the picture shown at width x height.
void repaint(benchmark::State& state, const Picture& picture, int width, int height,
             Measure measure) {
    ImageView view;
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.resize(kViewport * 2);
    view.draw({picture, width, height, false});
    view.show();
    view.horizontalScrollBar()->setValue((width - kViewport.width()) / 2);
    const int middle = (height - kViewport.height()) / 2;
    view.verticalScrollBar()->setValue(middle);
    const QRect area(QPoint(), kViewport);
    const QRect visible = area & QRect(QPoint(), view.canvasSize());
    QImage target(kViewport, QImage::Format_RGB32);
    const bool scrolled = measure == Measure::ScrolledBaseline || measure == Measure::Scrolled;
    const double start = threadSeconds();
    for (auto _ : state) {
        if (scrolled)
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() == middle
                                                   ? middle + kViewport.height() / 2
                                                   : middle);
        view.viewport()->render(&target, QPoint(), QRegion(area));
        benchmark::DoNotOptimize(target.constBits());
    }
    const double perRepaint = (threadSeconds() - start) / double(state.iterations());
    // The library calls each benchmark several times; the last call is the measured one.
    if (measure == Measure::Baseline)
        baselineSeconds = perRepaint;
    if (measure == Measure::ScrolledBaseline)
        scrolledSeconds = perRepaint;
    state.counters["vs_viewport_picture"] = perRepaint / baselineSeconds;
    if (scrolled)
        state.counters["vs_untagged_scrolled"] = perRepaint / scrolledSeconds;
    state.counters["painted_pixels"] = double(visible.width()) * visible.height();
}

const Bitmap& largePhoto() {
    static const Bitmap large = photo(6000, 4000);
    return large;
}

void BM_ViewportPictureAt100(benchmark::State& state) {
    static const Bitmap small = photo(kViewport.width(), kViewport.height());
    repaint(state, Picture(small), kViewport.width(), kViewport.height(), Measure::Baseline);
}

void BM_TaggedViewportPictureAt100(benchmark::State& state) {
    static const Bitmap small = photo(kViewport.width(), kViewport.height());
    repaint(state, tagged(small), kViewport.width(), kViewport.height(), Measure::Repaint);
}

void BM_24MegapixelPage(benchmark::State& state) {
    const std::int64_t percent = state.range(0);
    repaint(state, Picture(largePhoto()), int(6000 * percent / 100), int(4000 * percent / 100),
            Measure::Repaint);
}

void BM_Tagged24MegapixelPage(benchmark::State& state) {
    const std::int64_t percent = state.range(0);
    repaint(state, tagged(largePhoto()), int(6000 * percent / 100), int(4000 * percent / 100),
            Measure::Repaint);
}

// 16777216 pixels wide, the height in proportion.
void BM_24MegapixelPagePastWidgetSize(benchmark::State& state) {
    repaint(state, Picture(largePhoto()), 16777216, int(std::int64_t(16777216) * 4000 / 6000),
            Measure::Repaint);
}

void BM_24MegapixelPageScrolled(benchmark::State& state) {
    repaint(state, Picture(largePhoto()), 6000, 4000, Measure::ScrolledBaseline);
}

void BM_Tagged24MegapixelPageScrolled(benchmark::State& state) {
    repaint(state, tagged(largePhoto()), 6000, 4000, Measure::Scrolled);
}

} // namespace

// The baseline first: the ratios of the others are taken against it.
BENCHMARK(BM_ViewportPictureAt100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_24MegapixelPage)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_24MegapixelPagePastWidgetSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaggedViewportPictureAt100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tagged24MegapixelPage)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_24MegapixelPageScrolled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tagged24MegapixelPageScrolled)->Unit(benchmark::kMillisecond);
