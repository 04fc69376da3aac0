#pragma once

#include <cstdint>

namespace pix {

// Buffers below this size are not checked: they cost less than asking the system.
inline constexpr std::int64_t kCheckedPictureBytes = std::int64_t{1} << 20;

// Throws OutOfMemoryError, naming width × height, unless a buffer of width × height ×
// bytesPerPixel bytes fits in what pictureMemoryBudget() allows. Every picture buffer of the
// program (Bitmap, and the shell's images) asks here first, so a picture the system cannot give
// is refused with a message instead of the process being ended by the kernel.
void checkPictureMemory(std::int64_t width, std::int64_t height, int bytesPerPixel);

} // namespace pix
