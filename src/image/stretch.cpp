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

void stretchRow(const Bitmap& source, const std::uint8_t* in, const std::vector<int>& columns,
                std::uint8_t* out) {
    const std::size_t width = columns.size();
    if (source.format() == PixelFormat::Bgr24) {
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const std::uint8_t* pixel = in + 3 * std::size_t(columns[x]);
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
        }
    } else {
        const Palette& palette = source.palette();
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const PaletteEntry& entry = palette[in[columns[x]]];
            out[0] = entry.blue;
            out[1] = entry.green;
            out[2] = entry.red;
        }
    }
}

} // namespace

Bitmap stretchNearest(const Bitmap& source, int width, int height) {
    if (source.empty())
        return Bitmap(width, height, PixelFormat::Bgr24);
    Bitmap result = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    if (result.empty())
        return result;
    const std::vector<int> columns = nearestIndexes(source.width(), width);
    const std::vector<int> rows = nearestIndexes(source.height(), height);
    for (int y = 0; y < height; ++y) {
        // Repeated source rows are copied from the row just made.
        if (y > 0 && rows[y] == rows[y - 1])
            std::memcpy(result.row(y), result.row(y - 1), result.rowBytes());
        else
            stretchRow(source, source.row(rows[y]), columns, result.row(y));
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
