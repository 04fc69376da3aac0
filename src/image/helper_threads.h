#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pix {

// Threads that help the calling one through a job cut into parts. They start at the first job
// of more than one part and end, joined, with the object; between jobs they wait.
class HelperThreads {
  public:
    // helpers: the most threads beside the calling one a job may use.
    explicit HelperThreads(int helpers);
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Runs part(i) for every i below parts, the calling thread taking its share, and returns
    // once all have ended. part must not throw. Threads the system refuses leave their parts
    // to the others.
    template <typename Part> void run(int parts, const Part& part) {
        run(
            parts, [](const void* job, int i) { (*static_cast<const Part*>(job))(i); }, &part);
    }

  private:
    using PartCall = void (*)(const void* job, int part);
    void run(int parts, PartCall call, const void* job);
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
