#pragma once

#include "support/display_p3.h"

#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace pix::test {

// A CMYK output profile shaped as printing profiles are: a 17-point table from ink (0 is none)
// to Lab, with some dot gain and a black that is not quite the sum of the three colours.
inline std::vector<std::uint8_t> pressCmykProfile() {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    const auto sample = [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
        const auto ink = [&](int i) { return std::pow(in[i] / 65535.0, 0.8); };
        const double paper = 1 - 0.9 * ink(3);
        const double rgb[3] = {paper * (1 - 0.95 * ink(0)), paper * (1 - 0.9 * ink(1)),
                               paper * (1 - 0.85 * ink(2))};
        cmsCIELab colour;
        cmsDoTransform(cargo, rgb, &colour, 1);
        cmsFloat2LabEncoded(out, &colour);
        return cmsInt32Number(1);
    };
    cmsStage* table = cmsStageAllocCLut16bit(nullptr, 17, 4, 3, nullptr);
    cmsStageSampleCLut16bit(table, sample, toLab, 0);
    cmsDeleteTransform(toLab);
    // The tag's form asks for curves before and after the table: straight ones here.
    cmsPipeline* toPcs = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(toPcs, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(toPcs, cmsAT_END, table);
    cmsPipelineInsertStage(toPcs, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, toPcs);
    cmsPipelineFree(toPcs);
    return profileBytes(profile);
}

} // namespace pix::test
