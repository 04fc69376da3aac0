#include "image/cmyk_conversion.h"

#include <lcms2.h>

#include <algorithm>

namespace pix {

namespace {

// Pixels one thread converts through a profile at the least, about half a millisecond of
// lcms2's work: waking a thread costs a few microseconds.
constexpr std::int64_t kPixelsPerPart = 16384;
// Rows handed over at a time: at least as many as libjpeg is asked for anyway, and at most
// half of what a window paints at once, so that even then one half is converted while the
// other is read.
constexpr int kFewestBatchRows = 16;

void plainCmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = std::uint8_t((cmyk[2] * k + 127) / 255);
        bgr[1] = std::uint8_t((cmyk[1] * k + 127) / 255);
        bgr[2] = std::uint8_t((cmyk[0] * k + 127) / 255);
    }
}

} // namespace

CmykConversion::CmykConversion(std::span<const std::uint8_t> profile, std::int64_t pixels,
                               int threads)
    : threads_(int(std::clamp<std::int64_t>(pixels / kPixelsPerPart, 1, std::max(threads, 1)))),
      helpers_(threads_ - 1) {
    if (profile.empty())
        return;
    const LcmsProfile source(
        cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())));
    if (!source || cmsGetColorSpace(source.get()) != cmsSigCmykData)
        return;
    const LcmsProfile srgb(cmsCreate_sRGBProfile());
    // The _REV flavour reads 255 as no ink, as the file's samples are. A transform shared by
    // threads must not keep lcms2's one-pixel cache.
    transform_.reset(cmsCreateTransform(source.get(), TYPE_CMYK_8_REV, srgb.get(), TYPE_BGR_8,
                                        INTENT_PERCEPTUAL, threads_ > 1 ? cmsFLAGS_NOCACHE : 0));
}

int CmykConversion::rowsPerBatch(int width) const {
    const std::int64_t rows = (threads_ * kPixelsPerPart + width - 1) / std::max(width, 1);
    return int(std::clamp<std::int64_t>(rows, kFewestBatchRows, kMostRowsPerBatch));
}

void CmykConversion::convertPart(int part) const {
    const int width = job_.target->width();
    std::int64_t from = job_.pixels * part / job_.parts;
    const std::int64_t to = job_.pixels * (part + 1) / job_.parts;
    while (from < to) {
        const int row = int(from / width), x = int(from % width);
        const int count = int(std::min<std::int64_t>(width - x, to - from));
        const std::uint8_t* in = job_.cmyk + from * 4;
        std::uint8_t* out = job_.target->row(job_.first + row) + std::ptrdiff_t(x) * 3;
        if (transform_)
            cmsDoTransform(transform_.get(), in, out, cmsUInt32Number(count));
        else
            plainCmykToBgr(in, out, count);
        from += count;
    }
}

void CmykConversion::start(const std::uint8_t* cmyk, int rows, Bitmap& target, int first) {
    finish();
    const std::int64_t pixels = std::int64_t(rows) * target.width();
    // The plain formula is memory-bound: a thread would not pay for itself.
    const int parts =
        transform_ ? int(std::clamp<std::int64_t>(pixels / kPixelsPerPart, 1, threads_)) : 1;
    job_ = {cmyk, pixels, parts, &target, first};
    helpers_.start(
        parts,
        [](const void* self, int part) {
            static_cast<const CmykConversion*>(self)->convertPart(part);
        },
        this);
}

void CmykConversion::finish() {
    helpers_.finish();
}

} // namespace pix
