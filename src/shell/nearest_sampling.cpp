/*
 * Scales part of a bitmap by picking pixels, without blending. sampleNearest clips the part to the
 * shown picture, then works out the source columns and the palette colours once, so the row loop
 * only looks them up. A row is copied from the one above, picked and converted by the colour
 * object, or picked by sampleRow.
 */
#include "shell/nearest_sampling.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace pix {

namespace {

// Rounds down, so an index from 0 to shownSize - 1 stays inside the source: 3 pixels shown as 7
// give 0 0 0 1 1 2 2.
int sourceIndex(int shownIndex, int sourceSize, int shownSize) {
    return int(std::int64_t(shownIndex) * sourceSize / shownSize);
}

void sampleRow(const Bitmap& source, const std::uint8_t* in, const std::vector<int>& columns,
               const std::array<QRgb, 256>& palette, QRgb* out) {
    if (source.format() == PixelFormat::Bgr24) {
        for (int column : columns) {
            // Blue is stored first: column 5 starts at byte 15 and its red is byte 17.
            const std::uint8_t* pixel = in + 3 * std::size_t(column);
            *out++ = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    } else {
        for (int column : columns)
            *out++ = palette[in[column]];
    }
}

} // namespace

// Aligned to a cache line: where the linker happens to place it otherwise moves its inner
// loops across fetch boundaries, and a repaint's cost by a fifth.
[[gnu::aligned(64)]] QImage sampleNearest(const Bitmap& source, QSize shown, QPoint origin,
                                          QSize size, QImage reuse, const DisplayColour* colour) {
    // In 64 bits: near the largest shown sizes, origin + size passes the int range.
    const int width = int(std::clamp<std::int64_t>(std::int64_t(shown.width()) - origin.x(), 0,
                                                   std::max(size.width(), 0)));
    const int height = int(std::clamp<std::int64_t>(std::int64_t(shown.height()) - origin.y(), 0,
                                                    std::max(size.height(), 0)));
    // Past this check shown exceeds a non-negative origin both ways, so sourceIndex never divides
    // by zero.
    if (width == 0 || height == 0 || origin.x() < 0 || origin.y() < 0 || source.empty())
        return {};
    // Moved because a second reference would make scanLine copy the pixels first.
    QImage image = reuse.size() == QSize(width, height) && reuse.format() == QImage::Format_RGB32
                       ? std::move(reuse)
                       : QImage(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};

    std::vector<int> columns(std::size_t(width), 0);
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = sourceIndex(origin.x() + x, source.width(), shown.width());
    std::array<QRgb, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = source.palette()[i];
        palette[i] = qRgb(entry.red, entry.green, entry.blue);
    }
    // With the palette converted here, indexed rows need no conversion per pixel.
    if (colour)
        colour->convert(palette.data(), int(palette.size()));

    // No source row is -1, so the first line never copies from a line above it.
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        const int row = sourceIndex(origin.y() + y, source.height(), shown.height());
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Enlarged pictures repeat rows: copy the line just made.
        if (row == previousRow)
            std::memcpy(out, image.constScanLine(y - 1), std::size_t(width) * 4);
        else if (colour && source.format() == PixelFormat::Bgr24)
            colour->convertSampled(source.row(row), columns.data(), width, out);
        else
            sampleRow(source, source.row(row), columns, palette, out);
        previousRow = row;
    }
    return image;
}

} // namespace pix
