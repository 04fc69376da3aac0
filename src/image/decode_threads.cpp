#include "image/decode_threads.h"

#include "io/usable_cores.h"

#include <algorithm>
#include <atomic>

namespace pix {

namespace {

std::atomic<int> share{0}; // 0: the usable cores

} // namespace

int decodeThreads() {
    if (const int threads = share.load(std::memory_order_relaxed); threads > 0)
        return threads;
    // The affinity and quota hardly change while a program runs: read once.
    static const int cores = usableCores();
    return cores;
}

DecodeThreadsShare::DecodeThreadsShare(int threads)
    : earlier_(share.exchange(std::max(threads, 1), std::memory_order_relaxed)) {}

DecodeThreadsShare::~DecodeThreadsShare() {
    share.store(earlier_, std::memory_order_relaxed);
}

} // namespace pix
