/*
 * Counts ended files and finished pixels, and turns them with the time since construction into a
 * status line on standard error. fileEnded, message and tick take the mutex before calling draw,
 * which takes no lock itself and so must be called with it held. shown_ records whether a line is
 * on the screen, telling message whether to clear it and finish whether to end it.
 */
#include "batch/progress_line.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace pix::batch {

namespace {

// Clears from the cursor to the end of the line.
constexpr const char* kClearLine = "\r\x1b[K";

std::string clockText(double seconds) {
    // Rounding comes before splitting, so 59.6 seconds shows as "1:00", never "0:60".
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

} // namespace

std::string progressText(int ended, int total, double megapixels, double seconds) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? megapixels / seconds : 0.0);
    // Every file counts alike, whatever its size: 12 of 200 ended after 24 seconds gives 24 / 12 *
    // 188 = 376 seconds, "6:16".
    const std::string left =
        ended > 0 ? clockText(seconds / ended * (total - ended)) : std::string("--:--");
    return std::to_string(ended) + "/" + std::to_string(total) + " ファイル  " + rate +
           " MP/秒  残り " + left;
}

ProgressLine::ProgressLine(int total, bool onTerminal) : total_(total), onTerminal_(onTerminal) {}

void ProgressLine::fileEnded(std::int64_t pixels) {
    std::lock_guard lock(mutex_);
    ++ended_;
    pixels_ += pixels;
    draw(std::chrono::steady_clock::now());
}

void ProgressLine::message(const std::string& text) {
    std::lock_guard lock(mutex_);
    // Off a terminal shown_ stays false, so no escape codes are written there.
    std::cerr << (shown_ ? kClearLine : "") << "pixmoira-batch: " << text << "\n";
    shown_ = false;
    draw(std::chrono::steady_clock::now());
}

void ProgressLine::tick() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn_ >= std::chrono::milliseconds(250))
        draw(now);
}

void ProgressLine::finish() {
    std::lock_guard lock(mutex_);
    if (shown_)
        std::cerr << "\n";
    shown_ = false;
}

void ProgressLine::draw(std::chrono::steady_clock::time_point now) {
    if (!onTerminal_)
        return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::cerr << kClearLine << progressText(ended_, total_, double(pixels_) / 1e6, seconds)
              << std::flush;
    drawn_ = now;
    shown_ = true;
}

} // namespace pix::batch
