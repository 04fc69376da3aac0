/*
 * The signal handler does no more than set a lock-free flag, which the running work polls through
 * stopRequested and throwIfStopped.
 */
#include "batch/stop_request.h"

#include <atomic>
#include <csignal>

namespace pix::batch {

namespace {

std::atomic<bool> stopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void askStop(int) {
    stopAsked.store(true);
}

} // namespace

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    // Restarts many interrupted system calls, so a read under way need not fail with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool stopRequested() {
    return stopAsked.load();
}

void throwIfStopped() {
    if (stopRequested())
        throw Stopped("中断しました");
}

} // namespace pix::batch
