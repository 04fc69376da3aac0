#pragma once

#include <lcms2.h>

#include <cstdint>
#include <vector>

namespace pix::test {

// The bytes of a profile, which it closes.
inline std::vector<std::uint8_t> profileBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<std::uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// The bytes of an RGB profile with a D65 white, these primaries and one tone curve for all.
inline std::vector<std::uint8_t> rgbProfile(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve) {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    cmsToneCurve* curves[] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profileBytes(profile);
}

// A Display P3 profile as phones embed it: P3 primaries, D65 white, the sRGB tone curve.
inline std::vector<std::uint8_t> displayP3Profile() {
    const double srgbCurve[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return rgbProfile({{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}},
                      cmsBuildParametricToneCurve(nullptr, 4, srgbCurve));
}

// An Adobe RGB (1998)-like profile as cameras embed it: pure 2.2 power curves.
inline std::vector<std::uint8_t> adobeRgbProfile() {
    return rgbProfile({{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}},
                      cmsBuildGamma(nullptr, 2.2));
}

} // namespace pix::test
