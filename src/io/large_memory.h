#pragma once

#include "io/memory_ledger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace pix {

// Buffers (pictures, whole files) from this size up are mapped on their own, 2 MB aligned and
// advised as huge pages where the system offers them: a fresh 72 MB picture then costs a few
// dozen page faults instead of eighteen thousand. Smaller ones come from the ordinary
// allocator.
inline constexpr std::size_t kHugePageThreshold = std::size_t{2} << 20;

// Frees a buffer and ends its claim on the memory ledger.
class LargeMemoryRelease {
  public:
    LargeMemoryRelease() = default;
    LargeMemoryRelease(std::size_t mappedBytes, MemoryReservation claim)
        : mappedBytes_(mappedBytes), claim_(std::move(claim)) {}
    void operator()(std::uint8_t* memory) const;

  private:
    std::size_t mappedBytes_ = 0; // 0: from the ordinary allocator
    mutable MemoryReservation claim_;
};

using LargeMemory = std::unique_ptr<std::uint8_t[], LargeMemoryRelease>;

// At least max(size, 1) bytes, zero when zeroFill (fresh mapped memory always is; a kept
// buffer of the same size is taken first, see keepFreedBuffers), recorded on the
// memory ledger (recordMemory) until freed, so a buffer not yet written is still counted.
// Whether it fits is the caller's to ask first (checkPictureMemory, checkMemory). Throws
// std::bad_alloc when the memory cannot be had.
LargeMemory allocateLarge(std::size_t size, bool zeroFill);

} // namespace pix
