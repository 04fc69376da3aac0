/*
 * Brightens or darkens a border in place, passing each row to addClampedPixels either whole or as
 * two separate end runs.
 */
#include "effects/frame.h"

#include "base/error.h"
#include "effects/pixel_ops.h"
#include "effects/working_image.h"

namespace pix {

void addFrame(Bitmap& image, int width, int delta) {
    requireWorkingImage(image);
    if (width < 1 || width > 500 || delta < -255 || delta > 255)
        throw Error("ふれ～むの幅は1～500、増減値は-255～255で指定してください。");
    const Bgr all{delta, delta, delta};
    const int columns = image.width(), rows = image.height();
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = image.row(y);
        // Side bands that meet take the whole row at once: at width 3 and 5 columns, separate runs
        // would both add delta to column 2.
        if (y < width || y >= rows - width || 2 * width >= columns) {
            addClampedPixels(row, std::size_t(columns), all);
            continue;
        }
        addClampedPixels(row, std::size_t(width), all);
        addClampedPixels(row + 3 * std::size_t(columns - width), std::size_t(width), all);
    }
}

} // namespace pix
