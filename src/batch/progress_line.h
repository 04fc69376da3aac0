#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace pix::batch {

// "12/200 ファイル  85.3 MP/秒  残り 0:42": files ended of all, megapixels a second so far and
// the time left at the pace so far ("--:--" before the first file ends).
std::string progressText(int ended, int total, double megapixels, double seconds);

// The one place the run writes to standard error while files run in parallel: a progress line
// redrawn in place when standard error is a terminal (nothing otherwise), and whole messages,
// which clear the line and are followed by it again.
class ProgressLine {
  public:
    ProgressLine(int total, bool onTerminal);

    // A file ended (done, skipped or failed) with pixels of it done.
    void fileEnded(std::int64_t pixels);
    void message(const std::string& text);
    // Redraws the line when a quarter of a second has passed since the last time.
    void tick();
    // Ends the line so that what follows starts on a fresh one.
    void finish();

  private:
    void draw(std::chrono::steady_clock::time_point now);

    std::mutex mutex_;
    const int total_;
    const bool onTerminal_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
    int ended_ = 0;
    std::int64_t pixels_ = 0;
    bool shown_ = false;
};

} // namespace pix::batch
