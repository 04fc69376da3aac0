#include "io/kept_memory.h"

#include "io/memory_budget.h"

#include <algorithm>
#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace pix {

namespace {

constexpr std::size_t kKeptBuffers = 2;
constexpr std::size_t kKeptBytes = std::size_t{256} << 20;

struct Kept {
    std::uint8_t* memory;
    std::size_t bytes;
};

struct Keeping {
    std::mutex mutex;
    bool on = false;
    std::vector<Kept> buffers; // the oldest first
    std::size_t bytes = 0;

    ~Keeping() {
        for (const Kept& kept : buffers)
            ::munmap(kept.memory, kept.bytes);
    }
};

Keeping& keeping() {
    static Keeping instance;
    return instance;
}

} // namespace

void keepFreedBuffers(bool keep) {
    {
        const std::lock_guard lock(keeping().mutex);
        keeping().on = keep;
    }
    if (!keep)
        releaseKeptBuffers();
}

std::uint8_t* takeKeptBuffer(std::size_t mappedBytes) {
    Keeping& kept = keeping();
    const std::lock_guard lock(kept.mutex);
    const auto found =
        std::find_if(kept.buffers.begin(), kept.buffers.end(),
                     [&](const Kept& buffer) { return buffer.bytes == mappedBytes; });
    if (found == kept.buffers.end())
        return nullptr;
    std::uint8_t* memory = found->memory;
    kept.bytes -= found->bytes;
    kept.buffers.erase(found);
    return memory;
}

bool keepBuffer(std::uint8_t* memory, std::size_t mappedBytes) {
    Keeping& kept = keeping();
    {
        const std::lock_guard lock(kept.mutex);
        if (!kept.on || mappedBytes > kKeptBytes)
            return false;
    }
    // Where memory is short the buffer goes back: memory asked for outside the ledger (a
    // library's, a dialog's) must never find it held.
    if (pictureMemoryBudget() < std::int64_t(mappedBytes))
        return false;
    std::vector<Kept> unkept;
    {
        const std::lock_guard lock(kept.mutex);
        if (!kept.on)
            return false;
        while (!kept.buffers.empty() &&
               (kept.buffers.size() == kKeptBuffers || kept.bytes + mappedBytes > kKeptBytes)) {
            unkept.push_back(kept.buffers.front());
            kept.bytes -= kept.buffers.front().bytes;
            kept.buffers.erase(kept.buffers.begin());
        }
        kept.buffers.push_back({memory, mappedBytes});
        kept.bytes += mappedBytes;
    }
    // Outside the lock: unmapping a big buffer takes a while.
    for (const Kept& buffer : unkept)
        ::munmap(buffer.memory, buffer.bytes);
    return true;
}

std::size_t releaseKeptBuffers() {
    std::vector<Kept> unkept;
    {
        const std::lock_guard lock(keeping().mutex);
        unkept.swap(keeping().buffers);
        keeping().bytes = 0;
    }
    std::size_t bytes = 0;
    for (const Kept& buffer : unkept) {
        ::munmap(buffer.memory, buffer.bytes);
        bytes += buffer.bytes;
    }
    return bytes;
}

} // namespace pix
