#pragma once

#include "app/window_model.h"
#include "settings/settings.h"

#include <functional>

namespace pix {

// Test set-ups of a state no command leaves. Tests read the model's pages and controls and
// change them only here, through the doors the model's own operations use.

// A page, changed as one edit of the pages.
inline void editPage(WindowModel& model, int slot, const std::function<void(Page& page)>& change) {
    model.editPages([&](PageEdit& edit) { change(edit[slot]); });
}

// The stored options with change made, applied as the options dialog applies its choice.
inline void applyChangedOptions(WindowModel& model,
                                const std::function<void(Options& options)>& change) {
    Options options = readOptions(model.settingsFile());
    change(options);
    model.applyOptions(options);
}

// The controls the shell draws.
inline void setUpControls(WindowModel& model,
                          const std::function<void(WindowControls& controls)>& change) {
    change(controlsOf(model));
}

} // namespace pix
