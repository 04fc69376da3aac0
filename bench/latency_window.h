// The real main window on the offscreen platform, driven by real events, and the clock that
// times a command from its event to the paint that shows its result.
#pragma once

#include "app/menu_table.h"
#include "effects/effect_catalogue.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "shell/qt_host.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <optional>

namespace pix::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time a person waits, and the processor time the program spent meanwhile (its own and
// the system's on its behalf, page clearing included): on a shared machine the first follows
// the load, the second hardly.
struct Timing {
    double wallMs = 0, cpuMs = 0;
};

inline double processMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

class Stopwatch {
  public:
    Timing elapsed() const { return {millisecondsSince(wall_), processMs() - cpu_}; }

  private:
    Clock::time_point wall_ = Clock::now();
    double cpu_ = processMs();
};

// Times body alone.
template <typename Body> Timing timed(Body&& body) {
    const Stopwatch watch;
    body();
    return watch.elapsed();
}

// The dialogs a command asks answered as a person would: files to open from a queue, every
// question with its first answer, no text typed.
class BenchHost : public QtHost {
  public:
    std::deque<std::vector<std::string>> openAnswers;

    std::optional<std::vector<std::string>> openFiles(const OpenFilesRequest&) override {
        if (openAnswers.empty())
            return std::nullopt;
        auto answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> saveFile(const SaveFileRequest&) override { return std::nullopt; }
    std::optional<std::string> inputQuery(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    MessageAnswer messageBox(const std::string&, const std::string&, MessageIcon,
                             MessageButtons buttons) override {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
};

// Counts the paints of the picture's viewport.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(ImageView* view) : view_(view) {
        view->viewport()->installEventFilter(this);
    }
    int paints = 0;    // with a picture
    int allPaints = 0; // with or without
    // The time from the watch to the end of the first paint with a picture after it.
    std::optional<Stopwatch> watch;
    Timing firstPaint;

    bool eventFilter(QObject* viewport, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        // Painted here, so that the time taken includes the painting itself.
        viewport->event(event);
        ++allPaints;
        if (view_->showsPicture() && paints++ == firstPaintAfter_ && watch)
            firstPaint = watch->elapsed();
        return true;
    }
    // Starts the watch: the next paint with a picture stops it.
    void arm() {
        watch.emplace();
        firstPaintAfter_ = paints;
    }

  private:
    ImageView* view_;
    int firstPaintAfter_ = 0;
};

// A photograph-like JPEG: smooth shading with fine grain, as a camera gives.
inline std::vector<std::uint8_t> photoJpeg(int width, int height) {
    Bitmap bitmap = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.row(y);
        for (int x = 0; x < width; ++x) {
            const unsigned grain = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 28;
            row[3 * x] = std::uint8_t(x * 255 / width + grain);
            row[3 * x + 1] = std::uint8_t(y * 255 / height + grain);
            row[3 * x + 2] = std::uint8_t((x + y) * 127 / (width + height) + 64 + grain);
        }
    }
    return encodeJpeg(bitmap, 90);
}

// The folder of the benchmark's files, made once.
inline QTemporaryDir& benchFolder() {
    static QTemporaryDir folder;
    return folder;
}

// A JPEG of width x height in the benchmark's folder, written once per name.
inline std::string photoFile(const char* name, int width, int height) {
    std::string path = benchFolder().filePath(name).toStdString();
    if (!QFile::exists(QString::fromStdString(path)))
        writeFileAtomically(path, photoJpeg(width, height));
    return path;
}

// The main window with its own settings file, shown at a usual size.
struct LatencyWindow {
    QTemporaryDir settingsFolder;
    BenchHost host;
    MainWindow window{host, settingsFolder.filePath("Pixmoira.ini").toStdString(),
                      settingsFolder.path().toStdString() + "/"};
    PaintCounter counter{view()};

    LatencyWindow() {
        host.attach(&window, [this] { window.drawModel(); });
        window.resize(1280, 900);
    }
    ImageView* view() { return dynamic_cast<ImageView*>(window.findChild<QWidget*>("ScrollBox1")); }
    QTabBar* tabBar() { return window.findChild<QTabBar*>(); }
    QWidget* focus() { return window.findChild<QWidget*>("TabControl1"); }

    // Shows the window and lets it paint.
    void showAndSettle() {
        window.show();
        settle();
    }
    // Runs the event loop until nothing is left to do.
    void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Runs the event loop until the picture's viewport has painted once more than before.
    void waitForPaint(int before) {
        while (counter.paints == before)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    // From the event that action sends until the viewport's first paint with a picture,
    // which may come while the command still runs.
    template <typename Action> Timing timeToPaint(Action&& action) {
        settle();
        const int before = counter.paints;
        counter.arm();
        action();
        waitForPaint(before);
        return counter.firstPaint;
    }

    void openByMenu(const std::string& path) {
        host.openAnswers.push_back({path});
        menuAction(MenuId::Load1)->trigger();
        settle();
    }
    QAction* menuAction(MenuId id) {
        return window.findChild<QAction*>(QString::fromUtf8(menuName(id).data()));
    }
    // The effect's item in the effect menu, clicked.
    void clickEffect(int code) {
        for (const MenuEntry& entry : menuTable())
            if (entry.effect && int(*entry.effect) == code)
                return menuAction(entry.id)->trigger();
    }
    void clickTab(int index) {
        QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(index).center());
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
};

// Each row runs once per repetition, five times, and reports its median and its worst.
inline void fiveRuns(benchmark::internal::Benchmark* row) {
    row->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("worst", [](const std::vector<double>& runs) {
            return *std::max_element(runs.begin(), runs.end());
        });
}

// The command's time; with a kernel, beside the kernel's measured in this repetition.
inline void report(benchmark::State& state, Timing command) {
    state.SetIterationTime(command.wallMs / 1000);
    state.counters["cpu_ms"] = command.cpuMs;
}
inline void reportBeside(benchmark::State& state, Timing command, Timing kernel) {
    report(state, command);
    state.counters["kernel_ms"] = kernel.wallMs;
    state.counters["over_kernel_ms"] = command.wallMs - kernel.wallMs;
    state.counters["vs_kernel"] = command.wallMs / kernel.wallMs;
    state.counters["kernel_cpu_ms"] = kernel.cpuMs;
    state.counters["cpu_over_kernel_ms"] = command.cpuMs - kernel.cpuMs;
    state.counters["cpu_vs_kernel"] = command.cpuMs / kernel.cpuMs;
}

} // namespace pix::bench
