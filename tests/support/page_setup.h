#pragma once

#include "app/window_model.h"

#include <functional>

namespace pix {

// Sets up a page as no command leaves it, through the one way the model changes its pages.
inline void editPage(WindowModel& model, int slot, const std::function<void(Page& page)>& change) {
    model.editPages([&](PageEdit& edit) { change(edit[slot]); });
}

} // namespace pix
