/*
 * Shares a job's numbered parts between the calling thread and helper threads. start publishes the
 * job and resets its counters under one mutex; helpers and finish both take parts through claim
 * and run them unlocked in runClaimed. Each start needs its finish before the next, which
 * overwrites the counters.
 */
#include "image/helper_threads.h"

#include <system_error>

namespace pix {

HelperThreads::HelperThreads(int helpers) : helpers_(helpers) {}

HelperThreads::~HelperThreads() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // Unclaimed parts count as ended, so the wait covers just the running ones: with 8 parts,
        // 3 claimed and 1 ended, ended_ becomes 6 and two more calls bring it to 8.
        ended_ += parts_ - claimed_;
        claimed_ = parts_;
        partsEnded_.wait(lock, [&] { return ended_ == parts_; });
    }
    jobCame_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void HelperThreads::startThreads() {
    threads_.reserve(std::size_t(helpers_));
    for (int i = 0; i < helpers_; ++i) {
        try {
            threads_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            return; // fewer helpers: finish runs what they would have
        }
    }
}

bool HelperThreads::claim(int& part) {
    if (claimed_ >= parts_)
        return false;
    part = claimed_++;
    return true;
}

void HelperThreads::runClaimed(std::unique_lock<std::mutex>& lock, int part) {
    // Copied under the lock, since the call runs without it.
    const PartCall call = call_;
    const void* job = job_;
    lock.unlock();
    call(job, part);
    lock.lock();
    if (++ended_ == parts_)
        partsEnded_.notify_all();
}

void HelperThreads::help() {
    std::unique_lock lock(mutex_);
    for (;;) {
        jobCame_.wait(lock, [&] { return stopping_ || claimed_ < parts_; });
        if (stopping_)
            return;
        for (int part = 0; claim(part);)
            runClaimed(lock, part);
    }
}

void HelperThreads::start(int parts, PartCall call, const void* job) {
    // A job of one part, or no helpers: finish runs it on the calling thread.
    if (parts > 1 && helpers_ > 0 && threads_.empty())
        startThreads();
    std::lock_guard lock(mutex_);
    call_ = call;
    job_ = job;
    parts_ = parts;
    claimed_ = 0;
    ended_ = 0;
    if (parts > 1 && !threads_.empty())
        jobCame_.notify_all();
}

void HelperThreads::finish() {
    std::unique_lock lock(mutex_);
    for (int part = 0; claim(part);)
        runClaimed(lock, part);
    // Helpers may still be running parts they claimed, so an empty claim is not yet the end.
    partsEnded_.wait(lock, [&] { return ended_ == parts_; });
    // Nothing is left to claim, so no helper reads the job after this.
    parts_ = claimed_ = ended_ = 0;
}

} // namespace pix
