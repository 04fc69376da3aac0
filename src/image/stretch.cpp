#include "image/stretch.h"

#include "base/error.h"

#include <cstring>
#include <vector>

namespace pix {

namespace {

// Source index for each destination index along one axis.
std::vector<int> nearestIndexes(int sourceSize, int size) {
    std::vector<int> indexes(size);
    for (int i = 0; i < size; ++i)
        indexes[i] = int(std::int64_t(i) * sourceSize / size);
    return indexes;
}

// Byte offset in a source row of each destination pixel, for 24-bit sources.
std::vector<std::uint32_t> byteOffsets(const std::vector<int>& columns) {
    std::vector<std::uint32_t> offsets(columns.size());
    for (std::size_t x = 0; x < columns.size(); ++x)
        offsets[x] = 3 * std::uint32_t(columns[x]);
    return offsets;
}

void stretchBgrRow(const std::uint8_t* in, std::size_t inBytes,
                   const std::vector<std::uint32_t>& offsets, std::uint8_t* out) {
    const std::size_t width = offsets.size();
    // One 4-byte move a pixel: its fourth byte is overwritten by the next pixel, so only the
    // last pixel, and pixels whose source is the row's last, need a 3-byte move.
    std::size_t x = 0;
    for (; x + 1 < width && offsets[x] + 4 <= inBytes; ++x)
        std::memcpy(out + 3 * x, in + offsets[x], 4);
    for (; x < width; ++x)
        std::memcpy(out + 3 * x, in + offsets[x], 3);
}

void stretchIndexedRow(const Palette& palette, const std::uint8_t* in,
                       const std::vector<int>& columns, std::uint8_t* out) {
    for (std::size_t x = 0; x < columns.size(); ++x, out += 3) {
        const PaletteEntry& entry = palette[in[columns[x]]];
        out[0] = entry.blue;
        out[1] = entry.green;
        out[2] = entry.red;
    }
}

} // namespace

Bitmap stretchNearest(const Bitmap& source, int width, int height) {
    if (source.empty())
        return Bitmap(width, height, PixelFormat::Bgr24);
    if (source.format() == PixelFormat::Bgr24 && width == source.width() &&
        height == source.height())
        return source;
    Bitmap result = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    if (result.empty())
        return result;
    const std::vector<int> columns = nearestIndexes(source.width(), width);
    const std::vector<std::uint32_t> offsets = byteOffsets(columns);
    const std::vector<int> rows = nearestIndexes(source.height(), height);
    for (int y = 0; y < height; ++y) {
        // Repeated source rows are copied from the row just made.
        if (y > 0 && rows[y] == rows[y - 1])
            std::memcpy(result.row(y), result.row(y - 1), result.rowBytes());
        else if (source.format() == PixelFormat::Bgr24)
            stretchBgrRow(source.row(rows[y]), source.rowBytes(), offsets, result.row(y));
        else
            stretchIndexedRow(source.palette(), source.row(rows[y]), columns, result.row(y));
    }
    return result;
}

Bitmap renderPicture(const Picture& picture, int width, int height,
                     const VectorRenderer& renderer) {
    switch (picture.kind()) {
    case Picture::Kind::Bitmap:
        return stretchNearest(*picture.bitmap(), width, height);
    case Picture::Kind::Vector:
        if (!renderer)
            throw Error("ベクター画像を描画できません");
        return renderer(*picture.vector(), width, height);
    case Picture::Kind::Empty:
        break;
    }
    return Bitmap(width, height, PixelFormat::Bgr24);
}

} // namespace pix
