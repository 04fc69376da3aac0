#include "image/picture_memory.h"

#include "base/text.h"

#include <string>

namespace pix {

MemoryReservation reservePictureMemory(std::int64_t width, std::int64_t height,
                                       std::int64_t bytes) {
    return reserveMemory(bytes, intToStr(width) + "×" + intToStr(height) + " の画像");
}

void checkPictureMemory(std::int64_t width, std::int64_t height, int bytesPerPixel) {
    reservePictureMemory(width, height, width * height * bytesPerPixel).release();
}

} // namespace pix
