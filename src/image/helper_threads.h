#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pix {

// Threads that help the calling one through a job cut into parts. They start at the first job
// of more than one part and end, joined, with the object; between jobs they wait.
class HelperThreads {
  public:
    using PartCall = void (*)(const void* job, int part);

    // helpers: the most threads beside the calling one a job may use.
    explicit HelperThreads(int helpers);
    // Parts of a job not yet begun are dropped; those running are waited for.
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Hands the helpers call(job, i) for every i below parts, a job the caller keeps alive
    // until finish; the calling thread goes on meanwhile. call must not throw.
    void start(int parts, PartCall call, const void* job);
    // Runs the parts of the started job no helper has begun, and returns once all have ended.
    void finish();

  private:
    void startThreads();
    void help();
    // Claims the next part of the current job, the lock held; false when none is left.
    bool claim(int& part);
    void runClaimed(std::unique_lock<std::mutex>& lock, int part);

    const int helpers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable jobCame_, partsEnded_;
    PartCall call_ = nullptr;
    const void* job_ = nullptr;
    int parts_ = 0, claimed_ = 0, ended_ = 0;
    bool stopping_ = false;
};

} // namespace pix
