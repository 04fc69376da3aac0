#include "image/bmp_codec.h"

#include "base/error.h"

namespace pix {

Bitmap decodeBmp(std::span<const std::uint8_t>) { throw Error("BMP の読み込みは未実装です"); }

std::vector<std::uint8_t> encodeBmp(const Bitmap&) { throw Error("BMP の書き込みは未実装です"); }

} // namespace pix
