/*
 * Makes the 24-bit image an effect runs on, and applies the effect: through its make on the
 * picture's own bitmap where it can, else through run on a fresh copy.
 */
#include "effects/working_image.h"

#include "base/error.h"
#include "image/stretch.h"

#include <utility>

namespace pix {

Bitmap workingImage(const Picture& picture) {
    const Bitmap* bitmap = picture.bitmap();
    if (bitmap == nullptr)
        throw Error("ビットマップではない画像には効果処理を行えません。");
    // Stretching to the same size serves as both copy and conversion, so the picture's own pixels
    // stay untouched.
    return stretchNearest(*bitmap, bitmap->width(), bitmap->height());
}

Bitmap workingImage(Bitmap&& bitmap) {
    if (bitmap.format() == PixelFormat::Bgr24)
        return std::move(bitmap);
    return stretchNearest(bitmap, bitmap.width(), bitmap.height());
}

Bitmap effectResult(const Effect& effect, const Picture& picture, std::span<const int> arguments) {
    const Bitmap* bitmap = picture.bitmap();
    // An 8-bit picture fails this test and goes through run.
    if (effect.make && bitmap && bitmap->format() == PixelFormat::Bgr24)
        return effect.make(*bitmap);
    Bitmap image = workingImage(picture);
    effect.run(image, arguments);
    return image;
}

void requireWorkingImage(const Bitmap& image) {
    if (image.format() != PixelFormat::Bgr24)
        throw Error("効果処理には24ビットの画像が必要です。");
}

} // namespace pix
