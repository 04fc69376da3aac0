#include "image/decode_threads.h"

#include "io/usable_cores.h"

#include <atomic>

namespace pix {

namespace {

std::atomic<int> share{0};

} // namespace

int decodeThreads() {
    if (const int threads = share.load(std::memory_order_relaxed); threads > 0)
        return threads;
    // The affinity and quota hardly change while a program runs; read once.
    static const int cores = usableCores();
    return cores;
}

void setDecodeThreads(int threads) {
    share.store(threads > 0 ? threads : 0, std::memory_order_relaxed);
}

} // namespace pix
