#include "effects/monochrome.h"

#include "effects/working_image.h"
#include "image/grey.h"

namespace pix {

void makeMonochrome24(Bitmap& image) {
    requireWorkingImage(image);
    std::uint8_t* p = image.data();
    std::uint8_t* const end = p + image.byteSize();
    for (; p != end; p += 3) {
        const auto grey = std::uint8_t((30u * p[2] + 59u * p[1] + 11u * p[0]) / 100u);
        p[0] = grey;
        p[1] = grey;
        p[2] = grey;
    }
}

Bitmap makeMonochrome256(const Bitmap& image) {
    requireWorkingImage(image);
    return greyImage(image);
}

} // namespace pix
