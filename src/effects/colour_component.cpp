/*
 * Expresses a channel choice as a three-byte pattern in blue, green, red order and applies it to
 * width times height pixels in one pass. The value is checked before any pixel changes, so a
 * refused call leaves the picture as it was.
 */
#include "effects/colour_component.h"

#include "base/error.h"
#include "effects/pixel_ops.h"
#include "effects/working_image.h"

namespace pix {

namespace {

// value on the chosen channel(s), other on the rest.
Bgr onChannel(ColorChannel channel, int value, int other) {
    const auto pick = [&](ColorChannel own) {
        return channel == own || channel == ColorChannel::All ? value : other;
    };
    return {pick(ColorChannel::Blue), pick(ColorChannel::Green), pick(ColorChannel::Red)};
}

} // namespace

void changeColorComponent(Bitmap& image, ComponentMode mode, ColorChannel channel, int value) {
    requireWorkingImage(image);
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    if (mode == ComponentMode::SetValue) {
        if (channel == ColorChannel::All || value < 0 || value > 255)
            throw Error("色成分の値は0～255で、1つの色成分に指定してください。");
        // For green set to 200 the patterns are {255, 0, 255}, which marks the channels to keep,
        // and {0, 200, 0}, which brings the new value.
        maskPixels(image.data(), count, onChannel(channel, 0, 255), onChannel(channel, value, 0));
    } else {
        if (value < -255 || value > 255)
            throw Error("色成分の増減値は-255～255で指定してください。");
        // The other channels get 0 added and so keep their values.
        addClampedPixels(image.data(), count, onChannel(channel, value, 0));
    }
}

} // namespace pix
