#pragma once

#include "image/lcms_handles.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pix {

// The conversion between two matrix-shaper RGB profiles (nearly every camera, phone and
// monitor profile) as tables, some ten times quicker than the general one at paint time.
// Each 8-bit input component adds, through its tone curve and its column of the joined
// matrix, its share of all three linear outputs packed in one integer; the sums index the
// screen's inverse tone curves.
class MatrixShaper {
  public:
    // The tables for picture to screen (lcms2 profiles), or null when either is not a
    // matrix-shaper RGB profile or the tables would stray more than one level from lcms2's
    // own conversion on a grid of colours.
    static std::unique_ptr<const MatrixShaper>
    between(const LcmsProfile& picture, const LcmsProfile& screen, const LcmsTransform& reference);

    // Converts a row of RGB32 pixels in place, keeping the alpha byte.
    void convert(QRgb* row, int width) const;
    // Converts the 24-bit pixels (blue, green, red) at columns of a source row into out.
    void convertSampled(const std::uint8_t* row, const int* columns, int count, QRgb* out) const;

  private:
    MatrixShaper() = default;
    std::uint32_t convertPixel(std::uint32_t pixel) const;
    std::uint32_t convertColour(unsigned blue, unsigned green, unsigned red) const;

    // Per input component (blue, green, red): its shares of the three linear outputs, 21 bits
    // each; the blue one also lifts each sum above zero.
    std::array<std::array<std::uint64_t, 256>, 3> shares_{};
    // Per output component (blue, green, red): from the lifted sum to the screen's number.
    std::array<std::vector<std::uint8_t>, 3> encode_;
};

} // namespace pix
