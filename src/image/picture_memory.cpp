/*
 * Refuses a picture buffer larger than the current memory budget, asking for that budget only once
 * the size reaches kCheckedPictureBytes.
 */
#include "image/picture_memory.h"

#include "base/error.h"
#include "base/text.h"
#include "io/memory_budget.h"

namespace pix {

namespace {

constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

} // namespace

void checkPictureMemory(std::int64_t width, std::int64_t height, int bytesPerPixel) {
    const std::int64_t needed = width * height * bytesPerPixel;
    if (needed < kCheckedPictureBytes)
        return;
    const std::int64_t budget = pictureMemoryBudget();
    if (needed <= budget)
        return;
    // The need rounds up and the budget down, so 10.2 MB against 10.1 MB reads as 11 and 10.
    throw OutOfMemoryError("メモリが足りないため " + intToStr(width) + "×" + intToStr(height) +
                           " の画像を扱えません (必要 " +
                           intToStr((needed + kMegabyte - 1) / kMegabyte) + " MB、空き " +
                           intToStr(budget / kMegabyte) + " MB)。");
}

} // namespace pix
