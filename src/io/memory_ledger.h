#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pix {

// Buffers below this size are not counted: they cost less than asking the system.
inline constexpr std::int64_t kCountedMemoryBytes = std::int64_t{1} << 20;

// Bytes of the program's large buffers that the system's figures do not show as used.
// MemAvailable and a control group's use count only pages written; the address space counts
// pages mapped. Pages once lent to the system (see keepFreedBuffers) are counted by the kernel as
// file cache it may drop, as free, until its reclaim next looks at them, even once written again.
struct PromisedMemory {
    std::int64_t unwritten = 0; // made or about to be made, not yet written
    std::int64_t unmapped = 0;  // about to be made, not yet mapped
    std::int64_t lent = 0;      // written pages of buffers kept for reuse or taken from them
};

// Whether a buffer's pages were ever lent to the system.
enum class BufferPages { Fresh, OnceLent };

// One claim on the process-wide ledger, from before its buffer is made until the buffer goes.
// Until the buffer is placed, all of it counts as promised; once placed, only its pages not yet
// written do, and, of a buffer once lent, its written pages too: all of it counts, whatever the
// kernel says of it.
class MemoryReservation {
  public:
    MemoryReservation() = default;
    ~MemoryReservation();
    MemoryReservation(MemoryReservation&& other) noexcept;
    MemoryReservation& operator=(MemoryReservation&& other) noexcept;
    MemoryReservation(const MemoryReservation&) = delete;
    MemoryReservation& operator=(const MemoryReservation&) = delete;

    // The buffer now exists at memory, size bytes long.
    void place(const void* memory, std::size_t size, BufferPages pages = BufferPages::Fresh);
    // Ends the claim: the buffer is gone, or written whole so the system counts it itself (a
    // library's buffer, whose pages cannot be looked at).
    void release();

  private:
    friend MemoryReservation recordMemory(std::int64_t bytes);
    explicit MemoryReservation(std::uint64_t entry) : entry_(entry) {}

    std::uint64_t entry_ = 0; // 0: nothing held
};

// Records bytes as promised without asking whether they fit; for a buffer checked just before
// (see reserveMemory). Below kCountedMemoryBytes nothing is recorded.
MemoryReservation recordMemory(std::int64_t bytes);

// What the ledger holds now: the written pages of placed buffers are looked up in the kernel's
// page tables.
PromisedMemory promisedMemory();

// Throws OutOfMemoryError with memoryRefusal(what, bytes, room) unless bytes fit in the room
// pictureMemoryBudget() leaves; otherwise records them. Buffers below kCountedMemoryBytes pass
// unasked.
MemoryReservation reserveMemory(std::int64_t bytes, std::string_view what);

// The same for a buffer written as soon as it is made (a copy), which the system then sees
// itself: a check, nothing held.
void checkMemory(std::int64_t bytes, std::string_view what);

} // namespace pix
