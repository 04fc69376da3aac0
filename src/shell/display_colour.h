#pragma once

#include "image/lcms_handles.h"
#include "shell/matrix_shaper.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace pix {

// Turns pixels from the colour space a picture's embedded ICC profile describes into the
// screen's (the monitor profile the desktop gives, else sRGB). Only what is painted is
// converted; the picture's own pixels never are.
class DisplayColour {
  public:
    // The conversion for an embedded RGB profile, made once per profile and kept; null when
    // there is no profile or it cannot be used (not RGB, damaged), so the picture is painted
    // as it is. Safe to call from any thread.
    static std::shared_ptr<const DisplayColour> forProfile(const std::vector<std::uint8_t>& icc);

    DisplayColour(const DisplayColour&) = delete;
    DisplayColour& operator=(const DisplayColour&) = delete;

    // Converts an RGB32 image in place; other formats are left alone.
    void convert(QImage& image) const;
    // Converts a row of RGB32 pixels in place.
    void convert(QRgb* row, int width) const;
    // Converts the 24-bit pixels (blue, green, red) at columns of a source row into out, as
    // nearest-neighbour sampling picks them.
    void convertSampled(const std::uint8_t* row, const int* columns, int count, QRgb* out) const;

  private:
    DisplayColour(LcmsTransform transform, std::unique_ptr<const MatrixShaper> tables);
    LcmsTransform transform_;                    // BGRA to BGRA
    std::unique_ptr<const MatrixShaper> tables_; // the same conversion, quicker; may be null
};

} // namespace pix
