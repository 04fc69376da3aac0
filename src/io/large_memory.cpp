#include "io/large_memory.h"

#include "io/kept_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace pix {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

// Maps size bytes (a multiple of kHugePage) at a kHugePage boundary: maps one huge page more
// and gives back the unaligned ends.
std::uint8_t* mapAligned(std::size_t size) {
    const std::size_t spare = size + kHugePage;
    void* mapped =
        ::mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<std::uint8_t*>(mapped);
    const std::size_t head = roundUp(std::uintptr_t(start), kHugePage) - std::uintptr_t(start);
    if (head != 0)
        ::munmap(start, head);
    ::munmap(start + head + size, kHugePage - head);
    return start + head;
}

} // namespace

void LargeMemoryRelease::operator()(std::uint8_t* memory) const {
    if (mappedBytes_ != 0) {
        if (!keepBuffer(memory, mappedBytes_))
            ::munmap(memory, mappedBytes_);
    } else
        std::free(memory);
    claim_.release();
}

LargeMemory allocateLarge(std::size_t size, bool zeroFill) {
    MemoryReservation claim = recordMemory(std::int64_t(size));
    if (size < kHugePageThreshold) {
        const std::size_t bytes = size == 0 ? 1 : size;
        void* memory = zeroFill ? std::calloc(bytes, 1) : std::malloc(bytes);
        if (!memory)
            throw std::bad_alloc();
        claim.place(memory, bytes);
        return LargeMemory(static_cast<std::uint8_t*>(memory),
                           LargeMemoryRelease(0, std::move(claim)));
    }
    const std::size_t mappedBytes = roundUp(size, kHugePage);
    std::uint8_t* memory = takeKeptBuffer(mappedBytes);
    if (memory && zeroFill)
        std::memset(memory, 0, size);
    if (!memory) {
        memory = mapAligned(mappedBytes);
        // Only advice: where huge pages are off or unknown the mapping works with small pages.
        ::madvise(memory, mappedBytes, MADV_HUGEPAGE);
    }
    claim.place(memory, size);
    return LargeMemory(memory, LargeMemoryRelease(mappedBytes, std::move(claim)));
}

} // namespace pix
