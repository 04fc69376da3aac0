#pragma once

namespace pix {

// Threads one decode may keep busy, its own included: the cores this process may use, unless
// a DecodeThreadsShare says otherwise.
int decodeThreads();

// For a program that decodes several files at once: the threads each decode may use, for as
// long as this lives; the share before it comes back after.
class DecodeThreadsShare {
  public:
    explicit DecodeThreadsShare(int threads);
    ~DecodeThreadsShare();
    DecodeThreadsShare(const DecodeThreadsShare&) = delete;
    DecodeThreadsShare& operator=(const DecodeThreadsShare&) = delete;

  private:
    int earlier_;
};

} // namespace pix
