#include "effects/running_blur_parts.h"

namespace pix::blur {

namespace {

// Each byte of row plus the byte of its right neighbour (none for the last pixel) and the
// bytes below it in the given whole rows, one pass whatever their number.
template <int Whole>
void sumRow(std::uint16_t* sum, const std::uint8_t* row, std::size_t bytes,
            const std::uint8_t* const* whole) {
    const auto outside = [&](std::size_t i) {
        unsigned value = row[i];
        for (int w = 0; w < Whole; ++w)
            value += whole[w][i];
        return value;
    };
    for (std::size_t i = 0; i + 3 < bytes; ++i)
        sum[i] = std::uint16_t(outside(i) + row[i + 3]);
    for (std::size_t i = bytes - 3; i < bytes; ++i)
        sum[i] = std::uint16_t(outside(i));
}

} // namespace

unsigned sumKnownParts(const Bitmap& image, int y, int k, bool linked, std::uint16_t* sum) {
    const std::uint8_t* whole[2] = {};
    int wholeRows = 0;
    if (linked && k == 0 && y > 0)
        whole[wholeRows++] = image.row(y - 1);
    const bool below = linked && y + k + 1 < image.height();
    if (below)
        whole[wholeRows++] = image.row(y + k + 1);
    const std::uint8_t* row = image.row(y + k);
    const std::size_t bytes = image.rowBytes();
    if (wholeRows == 2)
        sumRow<2>(sum, row, bytes, whole);
    else if (wholeRows == 1)
        sumRow<1>(sum, row, bytes, whole);
    else
        sumRow<0>(sum, row, bytes, whole);
    return linked ? unsigned(y + k > 0) + unsigned(below) : 0;
}

} // namespace pix::blur
