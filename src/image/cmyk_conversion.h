#pragma once

#include "image/lcms_handles.h"

#include <cstdint>
#include <span>

namespace pix {

// Turns rows of Adobe's inverted CMYK (as libjpeg hands over CMYK and YCCK files: 255 is no
// ink) into BGR: through the file's own CMYK profile to sRGB with lcms2, perceptual intent,
// when it has a usable one; otherwise by the plain formula, each colour times the black.
class CmykConversion {
  public:
    // profile: the embedded ICC profile; empty, or one that is no CMYK profile, gives the
    // plain formula.
    explicit CmykConversion(std::span<const std::uint8_t> profile);
    // width pixels: four bytes each in, three (blue, green, red) out.
    void convert(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) const;

  private:
    LcmsTransform transform_;
};

} // namespace pix
