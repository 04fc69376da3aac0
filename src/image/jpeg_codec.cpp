/*
 * Both functions throw pix::Error at once, whatever bytes, bitmap or quality they get.
 */
#include "image/jpeg_codec.h"

#include "base/error.h"

namespace pix {

Bitmap decodeJpeg(std::span<const std::uint8_t>) { throw Error("JPEG の読み込みは未実装です"); }

std::vector<std::uint8_t> encodeJpeg(const Bitmap&, int) {
    throw Error("JPEG の書き込みは未実装です");
}

} // namespace pix
