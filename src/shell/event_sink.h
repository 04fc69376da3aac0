#pragma once

#include "app/user_event.h"

#include <functional>

namespace pix {

// Hands one user action to the window model and tells what came of it.
using EventSink = std::function<DispatchResult(const UserEvent&)>;

} // namespace pix
