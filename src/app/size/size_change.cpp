/*
 * Enables two menu items, then takes the undo snapshot, and tests that the current slot lies in
 * range.
 */
#include "app/size/size_change.h"

namespace pix {

void takeSizeChangeSnapshot(WindowModel& model) {
    model.menuItem(MenuId::Z1).enabled = true;
    model.menuItem(MenuId::Z2).enabled = true;
    model.TakeUndoSnapshot();
}

bool hasCurrentPage(const WindowModel& model) {
    return model.currentSlot() >= 0 && model.currentSlot() < kPageSlots;
}

} // namespace pix
