#pragma once

#include "app/window_state.h"

namespace pix {

// The stored placement when its frame lies at least partly on a screen; otherwise the default
// placement on the primary screen (a window minimised on another system leaves -32000 in such
// files, a removed monitor far larger values).
WindowPlacement placementOnScreens(const WindowPlacement& stored);

} // namespace pix
