#include "io/kept_memory.h"

#include "io/memory_budget.h"
#include "io/memory_ledger.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pix {

namespace {

constexpr std::size_t kKeptBuffers = 2;
constexpr std::size_t kKeptBytes = std::size_t{256} << 20;
// Fresh buffers from this size up (a 3-megapixel picture) are followed by a spare.
constexpr std::size_t kSpareFrom = std::size_t{16} << 20;

// A kept buffer counts as used on the ledger, all of it, whatever the kernel says of its pages.
struct Kept {
    std::uint8_t* memory;
    std::size_t bytes;
    MemoryReservation claim;
};

// Lets the system take a kept buffer's pages when it runs short, without writing them out:
// until it does, the next owner's writes find them in place; after, they are fresh pages. Only
// while no one owns the buffer, since the system may drop what was written before the advice.
void lendToSystem(std::uint8_t* memory, std::size_t bytes) {
#ifdef MADV_FREE
    ::madvise(memory, bytes, MADV_FREE);
#endif
}

// Lends a buffer's pages, counted as used from before they are lent.
void lendToSystem(std::uint8_t* memory, std::size_t bytes, MemoryReservation& claim) {
    claim.place(memory, bytes, BufferPages::OnceLent);
    lendToSystem(memory, bytes);
}

std::uint8_t* mapAligned(std::size_t size) {
    // One huge page more, and the unaligned ends given back.
    const std::size_t spare = size + kMappingStep;
    void* mapped =
        ::mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<std::uint8_t*>(mapped);
    const std::size_t head = (kMappingStep - std::uintptr_t(start) % kMappingStep) % kMappingStep;
    if (head != 0)
        ::munmap(start, head);
    ::munmap(start + head + size, kMappingStep - head);
    // Only advice: where huge pages are off or unknown the mapping works with small pages.
    ::madvise(start + head, size, MADV_HUGEPAGE);
    return start + head;
}

// Whether the budget leaves room for another buffer of bytes beside one kept.
bool roomToKeep(std::size_t bytes) {
    return pictureMemoryBudget() >= std::int64_t(bytes);
}

class Keeping {
  public:
    ~Keeping() { release(); }

    void turn(bool on) {
        {
            const std::lock_guard lock(mutex_);
            on_ = on;
        }
        if (!on)
            release();
    }

    // The caller's claim, made before, takes over from the kept buffer's.
    std::uint8_t* take(std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        const auto found = std::find_if(buffers_.begin(), buffers_.end(),
                                        [&](const Kept& kept) { return kept.bytes == bytes; });
        if (found == buffers_.end())
            return nullptr;
        std::uint8_t* memory = found->memory;
        bytes_ -= found->bytes;
        buffers_.erase(found);
        return memory;
    }

    bool keep(std::uint8_t* memory, std::size_t bytes) {
        if (!mayKeep(bytes) || !roomToKeep(bytes))
            return false;
        MemoryReservation claim = recordMemory(std::int64_t(bytes));
        lendToSystem(memory, bytes, claim);
        return insert(memory, bytes, std::move(claim));
    }

    // Starts making a spare of bytes unless one is being made or there is no room for it.
    void prepareSpare(std::size_t bytes) {
        if (bytes < kSpareFrom || !mayKeep(bytes) || !roomToKeep(2 * bytes))
            return;
        const std::lock_guard lock(mutex_);
        if (makingSpare_)
            return;
        if (spareMaker_.joinable())
            spareMaker_.join(); // it has ended
        makingSpare_ = true;
        try {
            spareMaker_ = std::thread([this, bytes] { makeSpare(bytes); });
        } catch (const std::system_error&) {
            makingSpare_ = false; // no thread: the next buffer is fresh, as without keeping
        }
    }

    std::size_t release() {
        // A spare being made is waited for, so that it is given back too.
        std::thread maker;
        {
            const std::lock_guard lock(mutex_);
            maker = std::move(spareMaker_);
        }
        if (maker.joinable())
            maker.join();
        std::vector<Kept> unkept;
        {
            const std::lock_guard lock(mutex_);
            unkept.swap(buffers_);
            bytes_ = 0;
        }
        std::size_t bytes = 0;
        for (Kept& kept : unkept) {
            ::munmap(kept.memory, kept.bytes);
            kept.claim.release();
            bytes += kept.bytes;
        }
        return bytes;
    }

    std::size_t bytes() {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }

  private:
    // Keeps a buffer while keeping is on, the oldest kept making way; false when it is off.
    bool insert(std::uint8_t* memory, std::size_t bytes, MemoryReservation claim) {
        std::vector<Kept> unkept;
        {
            const std::lock_guard lock(mutex_);
            if (!on_)
                return false;
            while (!buffers_.empty() &&
                   (buffers_.size() == kKeptBuffers || bytes_ + bytes > kKeptBytes)) {
                unkept.push_back(std::move(buffers_.front()));
                bytes_ -= unkept.back().bytes;
                buffers_.erase(buffers_.begin());
            }
            buffers_.push_back({memory, bytes, std::move(claim)});
            bytes_ += bytes;
        }
        // Outside the lock: unmapping a big buffer takes a while.
        for (Kept& kept : unkept) {
            ::munmap(kept.memory, kept.bytes);
            kept.claim.release();
        }
        return true;
    }

    bool mayKeep(std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        return on_ && bytes <= kKeptBytes;
    }

    // Touches nothing but this object, the ledger (never destroyed) and the system: it may
    // still run while the program's other statics are being destroyed.
    void makeSpare(std::size_t bytes) {
        try {
            // Counted whole from before it is made until it goes.
            MemoryReservation claim = recordMemory(std::int64_t(bytes));
            std::uint8_t* memory = mapAligned(bytes);
            claim.place(memory, bytes, BufferPages::OnceLent);
            // One write a page brings every page in, cleared by the kernel.
            const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
            for (std::size_t at = 0; at < bytes; at += page)
                reinterpret_cast<volatile std::uint8_t*>(memory)[at] = 0;
            lendToSystem(memory, bytes);
            if (!insert(memory, bytes, std::move(claim)))
                ::munmap(memory, bytes);
        } catch (const std::bad_alloc&) {
        }
        const std::lock_guard lock(mutex_);
        makingSpare_ = false;
    }

    std::mutex mutex_;
    bool on_ = false;
    std::vector<Kept> buffers_; // the oldest first
    std::size_t bytes_ = 0;
    bool makingSpare_ = false;
    std::thread spareMaker_;
};

Keeping& keeping() {
    static Keeping instance;
    return instance;
}

} // namespace

void keepFreedBuffers(bool keep) {
    keeping().turn(keep);
}

MappedBuffer mapBuffer(std::size_t mappedBytes) {
    if (std::uint8_t* kept = keeping().take(mappedBytes))
        return {kept, false};
    MappedBuffer fresh{mapAligned(mappedBytes), true};
    keeping().prepareSpare(mappedBytes);
    return fresh;
}

void unmapBuffer(std::uint8_t* memory, std::size_t mappedBytes) {
    if (!keeping().keep(memory, mappedBytes))
        ::munmap(memory, mappedBytes);
}

std::size_t releaseKeptBuffers() {
    return keeping().release();
}

std::size_t keptBytes() {
    return keeping().bytes();
}

} // namespace pix
