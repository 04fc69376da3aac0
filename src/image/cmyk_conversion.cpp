#include "image/cmyk_conversion.h"

#include <lcms2.h>

namespace pix {

namespace {

void plainCmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = std::uint8_t((cmyk[2] * k + 127) / 255);
        bgr[1] = std::uint8_t((cmyk[1] * k + 127) / 255);
        bgr[2] = std::uint8_t((cmyk[0] * k + 127) / 255);
    }
}

} // namespace

CmykConversion::CmykConversion(std::span<const std::uint8_t> profile) {
    if (profile.empty())
        return;
    const LcmsProfile source(
        cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())));
    if (!source || cmsGetColorSpace(source.get()) != cmsSigCmykData)
        return;
    const LcmsProfile srgb(cmsCreate_sRGBProfile());
    // The _REV flavour reads 255 as no ink, as the file's samples are.
    transform_.reset(cmsCreateTransform(source.get(), TYPE_CMYK_8_REV, srgb.get(), TYPE_BGR_8,
                                        INTENT_PERCEPTUAL, 0));
}

void CmykConversion::convert(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) const {
    if (transform_)
        cmsDoTransform(transform_.get(), cmyk, bgr, cmsUInt32Number(width));
    else
        plainCmykToBgr(cmyk, bgr, width);
}

} // namespace pix
