#pragma once

#include "io/memory_ledger.h"

#include <cstdint>

namespace pix {

// Buffers below this size are not checked: they cost less than asking the system.
inline constexpr std::int64_t kCheckedPictureBytes = kCountedMemoryBytes;

// Throws OutOfMemoryError, naming width × height, unless a buffer of width × height ×
// bytesPerPixel bytes fits in what pictureMemoryBudget() allows. Every picture buffer of the
// program (Bitmap, and the shell's images) asks here first, so a picture the system cannot give
// is refused with a message instead of the process being ended by the kernel. The buffer itself
// is then counted by the allocator that makes it, or written at once.
void checkPictureMemory(std::int64_t width, std::int64_t height, int bytesPerPixel);

// The same for bytes a library makes for a picture of width × height (a decoder's work memory,
// a toolkit's image), held until the library's buffer is written or gone.
MemoryReservation reservePictureMemory(std::int64_t width, std::int64_t height, std::int64_t bytes);

} // namespace pix
