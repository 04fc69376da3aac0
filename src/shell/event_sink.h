#pragma once

#include "app/user_event.h"

#include <functional>

namespace pix {

// Hands one user action to the window model; true when it was taken (a shortcut key).
using EventSink = std::function<bool(const UserEvent&)>;

} // namespace pix
