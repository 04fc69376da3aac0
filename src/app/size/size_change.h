#pragma once

#include "app/window_model.h"

namespace pix {

// The pages a size change records: the current one, or with AllSize checked every open page.
template <class RecordPage>
void recordAffectedPages(const WindowModel& model, PageEdit& edit, RecordPage record) {
    if (!model.controls().menuItem(MenuId::AllSize).checked) {
        record(edit[model.currentSlot()].record);
        return;
    }
    for (int slot = 0; slot < model.openPageCount(); ++slot)
        record(edit[slot].record);
}

} // namespace pix
