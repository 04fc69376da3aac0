/*
 * Closes lcms2 profile and transform handles when the smart pointers owning them let go.
 */
#include "image/lcms_handles.h"

#include <lcms2.h>

namespace pix {

void LcmsProfileClose::operator()(void* profile) const {
    cmsCloseProfile(profile);
}

void LcmsTransformDelete::operator()(void* transform) const {
    cmsDeleteTransform(transform);
}

} // namespace pix
