#include "io/memory_ledger.h"

#include "base/error.h"
#include "io/kept_memory.h"
#include "io/memory_budget.h"
#include "io/memory_texts.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pix {

namespace {

struct Entry {
    std::int64_t bytes = 0;
    const void* memory = nullptr; // nullptr: not made yet
    std::size_t size = 0;
    BufferPages pages = BufferPages::Fresh;
};

// The claims of the whole process; a decoder thread may make buffers beside the main one.
struct Ledger {
    std::mutex mutex;
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t next = 1;
};

Ledger& ledger() {
    static Ledger* const instance = new Ledger; // never destroyed: buffers may outlive main
    return *instance;
}

// The bytes of [memory, memory + size) the kernel has a page for; 0 when it cannot say.
std::int64_t writtenBytes(const void* memory, std::size_t size) {
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(memory) / page * page;
    const std::uintptr_t end = (std::uintptr_t(memory) + size + page - 1) / page * page;
    std::vector<unsigned char> pages((end - start) / page);
    if (::mincore(reinterpret_cast<void*>(start), end - start, pages.data()) != 0)
        return 0;
    const auto present =
        std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; });
    return std::min(std::int64_t(present) * std::int64_t(page), std::int64_t(size));
}

} // namespace

MemoryReservation::~MemoryReservation() {
    release();
}

MemoryReservation::MemoryReservation(MemoryReservation&& other) noexcept
    : entry_(std::exchange(other.entry_, 0)) {}

MemoryReservation& MemoryReservation::operator=(MemoryReservation&& other) noexcept {
    if (this != &other) {
        release();
        entry_ = std::exchange(other.entry_, 0);
    }
    return *this;
}

void MemoryReservation::place(const void* memory, std::size_t size, BufferPages pages) {
    if (entry_ == 0)
        return;
    const std::lock_guard lock(ledger().mutex);
    const auto found = ledger().entries.find(entry_);
    if (found != ledger().entries.end()) {
        found->second.memory = memory;
        found->second.size = size;
        found->second.pages = pages;
    }
}

void MemoryReservation::release() {
    if (entry_ == 0)
        return;
    const std::lock_guard lock(ledger().mutex);
    ledger().entries.erase(std::exchange(entry_, 0));
}

MemoryReservation recordMemory(std::int64_t bytes) {
    if (bytes < kCountedMemoryBytes)
        return {};
    const std::lock_guard lock(ledger().mutex);
    const std::uint64_t id = ledger().next++;
    ledger().entries[id] = Entry{bytes};
    return MemoryReservation(id);
}

PromisedMemory promisedMemory() {
    PromisedMemory promised;
    const std::lock_guard lock(ledger().mutex);
    for (auto it = ledger().entries.begin(); it != ledger().entries.end();) {
        Entry& entry = it->second;
        if (!entry.memory) {
            promised.unwritten += entry.bytes;
            promised.unmapped += entry.bytes;
        } else if (entry.pages == BufferPages::OnceLent) {
            const std::int64_t written = writtenBytes(entry.memory, entry.size);
            promised.lent += written;
            promised.unwritten += std::max<std::int64_t>(entry.bytes - written, 0);
        } else {
            const std::int64_t left = entry.bytes - writtenBytes(entry.memory, entry.size);
            // A fresh buffer written whole stays so (it may be swapped, which frees memory):
            // it need not be looked at again.
            if (left <= 0) {
                it = ledger().entries.erase(it);
                continue;
            }
            promised.unwritten += left;
        }
        ++it;
    }
    return promised;
}

MemoryReservation reserveMemory(std::int64_t bytes, std::string_view what) {
    if (bytes < kCountedMemoryBytes)
        return {};
    // One claim at a time, so two threads cannot both take the last room.
    static std::mutex claims;
    const std::lock_guard lock(claims);
    std::int64_t room = pictureMemoryBudget();
    // Buffers kept for reuse make way for any memory asked for.
    if (bytes > room && releaseKeptBuffers() > 0)
        room = pictureMemoryBudget();
    if (bytes > room)
        throw OutOfMemoryError(memoryRefusal(what, bytes, room));
    return recordMemory(bytes);
}

void checkMemory(std::int64_t bytes, std::string_view what) {
    reserveMemory(bytes, what).release();
}

} // namespace pix
