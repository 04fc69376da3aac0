#pragma once

#include "app/window_model.h"

#include <functional>

namespace pix {

// Test set-ups of a state no command leaves. Tests read the model's pages and controls and
// change them only here, through the doors the model's own operations use.

// A page, changed as one edit of the pages.
inline void editPage(WindowModel& model, int slot, const std::function<void(Page& page)>& change) {
    model.editPages([&](PageEdit& edit) { change(edit[slot]); });
}

// The controls the shell draws.
inline void setUpControls(WindowModel& model,
                          const std::function<void(WindowControls& controls)>& change) {
    change(controlsOf(model));
}

} // namespace pix
