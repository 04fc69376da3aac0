#pragma once

#include "image/bitmap.h"

namespace pix {

enum class ComponentMode { SetValue, AddValue };
// Red is byte 2 of a pixel, green byte 1, blue byte 0; All is every byte (with AddValue only).
enum class ColorChannel { Red, Green, Blue, All };

// SetValue: the channel of every pixel becomes value (0..255). AddValue: value (-255..255) is
// added and the sum held to 0..255. Throws pix::Error on a value out of range or SetValue
// with All.
void changeColorComponent(Bitmap& image, ComponentMode mode, ColorChannel channel, int value);

} // namespace pix
