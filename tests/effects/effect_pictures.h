#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace pix::test {

// One pixel as red, green, blue: the order the effects are described in.
struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(R " << c.red << ", G " << c.green << ", B " << c.blue << ")";
}

inline Rgb pixelAt(const Bitmap& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline void setPixel(Bitmap& image, int x, int y, Rgb colour) {
    std::uint8_t* p = image.row(y) + 3 * x;
    p[0] = std::uint8_t(colour.blue);
    p[1] = std::uint8_t(colour.green);
    p[2] = std::uint8_t(colour.red);
}

inline Bitmap uniform(int width, int height, Rgb colour) {
    Bitmap image(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(image, x, y, colour);
    return image;
}

// A picture from its pixels, row by row from the top.
inline Bitmap picture(int width, int height, const std::vector<Rgb>& pixels) {
    Bitmap image(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(image, x, y, pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    return image;
}

// A picture whose three components all carry the given value, row by row from the top.
inline Bitmap greys(int width, int height, const std::vector<int>& values) {
    std::vector<Rgb> pixels;
    for (int v : values)
        pixels.push_back({v, v, v});
    return picture(width, height, pixels);
}

// The pixels of a picture, row by row from the top.
inline std::vector<Rgb> pixelsOf(const Bitmap& image) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(pixelAt(image, x, y));
    return pixels;
}

} // namespace pix::test
