#pragma once

#include <memory>

namespace pix {

// lcms2's profile and transform handles (void* in its API), each closed by its one owner, so
// that no early return or exception leaks one. Kept apart from lcms2.h, which only the files
// that call lcms2 include.
struct LcmsProfileClose {
    void operator()(void* profile) const;
};
struct LcmsTransformDelete {
    void operator()(void* transform) const;
};
using LcmsProfile = std::unique_ptr<void, LcmsProfileClose>;
using LcmsTransform = std::unique_ptr<void, LcmsTransformDelete>;

} // namespace pix
