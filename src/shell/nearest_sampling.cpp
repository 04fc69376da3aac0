#include "shell/nearest_sampling.h"

#include <array>
#include <cstring>
#include <vector>

namespace pix {

namespace {

int sourceIndex(int shownIndex, int sourceSize, int shownSize) {
    return int(std::int64_t(shownIndex) * sourceSize / shownSize);
}

void sampleRow(const Bitmap& source, const std::uint8_t* in, const std::vector<int>& columns,
               const std::array<QRgb, 256>& palette, QRgb* out) {
    if (source.format() == PixelFormat::Bgr24) {
        for (int column : columns) {
            const std::uint8_t* pixel = in + 3 * std::size_t(column);
            *out++ = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    } else {
        for (int column : columns)
            *out++ = palette[in[column]];
    }
}

} // namespace

QImage sampleNearest(const Bitmap& source, QSize shown, QRect area) {
    area &= QRect(QPoint(0, 0), shown);
    if (area.isEmpty() || source.empty())
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};

    std::vector<int> columns(std::size_t(area.width()));
    for (int x = 0; x < area.width(); ++x)
        columns[std::size_t(x)] = sourceIndex(area.left() + x, source.width(), shown.width());
    std::array<QRgb, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = source.palette()[i];
        palette[i] = qRgb(entry.red, entry.green, entry.blue);
    }

    int previousRow = -1;
    for (int y = 0; y < area.height(); ++y) {
        const int row = sourceIndex(area.top() + y, source.height(), shown.height());
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Enlarged pictures repeat rows: copy the line just made.
        if (row == previousRow)
            std::memcpy(out, image.constScanLine(y - 1), std::size_t(area.width()) * 4);
        else
            sampleRow(source, source.row(row), columns, palette, out);
        previousRow = row;
    }
    return image;
}

} // namespace pix
