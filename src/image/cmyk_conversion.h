#pragma once

#include "image/bitmap.h"
#include "image/helper_threads.h"
#include "image/lcms_handles.h"

#include <cstdint>
#include <span>

namespace pix {

// Turns rows of Adobe's inverted CMYK (as libjpeg hands over CMYK and YCCK files: 255 is no
// ink) into BGR: through the file's own CMYK profile to sRGB with lcms2, perceptual intent,
// when it has a usable one; otherwise by the plain formula, each colour times the black.
// The profile's conversion is spread over threads, which live as long as the object.
class CmykConversion {
  public:
    // profile: the embedded ICC profile; empty, or one that is no CMYK profile, gives the
    // plain formula. threads: the most a conversion may use, the calling one included; fewer
    // when the picture's pixels do not pay for them.
    CmykConversion(std::span<const std::uint8_t> profile, std::int64_t pixels, int threads);

    static constexpr int kMostRowsPerBatch = 32;
    // Rows to hand over at a time, for a picture this wide, so that every thread has its share.
    int rowsPerBatch(int width) const;
    // Begins converting rows rows of target's width, one after another in cmyk, into target's
    // rows first on; the threads beside the calling one take them while it goes on. Both stay
    // untouched until finish. One conversion runs at a time: start finishes the one before.
    void start(const std::uint8_t* cmyk, int rows, Bitmap& target, int first);
    // Ends the conversion started, the calling thread taking the parts not yet begun.
    void finish();

  private:
    struct Job {
        const std::uint8_t* cmyk = nullptr;
        std::int64_t pixels = 0;
        int parts = 0;
        Bitmap* target = nullptr;
        int first = 0;
    };
    void convertPart(int part) const;

    LcmsTransform transform_;
    int threads_ = 1;
    Job job_;
    HelperThreads helpers_; // last, so that it ends before the job it reads
};

} // namespace pix
