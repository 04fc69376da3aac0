/*
 * Hands out byte buffers, each entered on the memory ledger before it is obtained and struck off
 * after it is given back. The mapped size stored in the deleter decides the way back: 0 means
 * free, any other value unmapBuffer.
 */
#include "io/large_memory.h"

#include "io/kept_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace pix {

namespace {

std::size_t roundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

} // namespace

void LargeMemoryRelease::operator()(std::uint8_t* memory) const {
    if (mappedBytes_ != 0)
        unmapBuffer(memory, mappedBytes_);
    else
        std::free(memory);
    claim_.release();
}

LargeMemory allocateLarge(std::size_t size, bool zeroFill) {
    MemoryReservation claim = recordMemory(std::int64_t(size));
    if (size < kHugePageThreshold) {
        // malloc(0) may return null, which would be taken for failure.
        const std::size_t bytes = size == 0 ? 1 : size;
        void* memory = zeroFill ? std::calloc(bytes, 1) : std::malloc(bytes);
        if (!memory)
            throw std::bad_alloc();
        claim.place(memory, bytes);
        return LargeMemory(static_cast<std::uint8_t*>(memory),
                           LargeMemoryRelease(0, std::move(claim)));
    }
    const std::size_t mappedBytes = roundUp(size, kMappingStep);
    const MappedBuffer buffer = mapBuffer(mappedBytes);
    // A kept buffer may still hold its last owner's bytes; the tail beyond size is not cleared.
    if (zeroFill && !buffer.fresh)
        std::memset(buffer.memory, 0, size);
    std::uint8_t* memory = buffer.memory;
    claim.place(memory, size, buffer.fresh ? BufferPages::Fresh : BufferPages::OnceLent);
    return LargeMemory(memory, LargeMemoryRelease(mappedBytes, std::move(claim)));
}

} // namespace pix
