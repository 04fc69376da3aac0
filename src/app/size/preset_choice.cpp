/*
 * Applies the picked size preset to the current page as an undoable change. Image1 gets its new
 * size first, since RecordShownSize copies it into the record as the new 100 percent size; the
 * preset itself is recorded last, for each affected page.
 */
#include "app/size/size_change.h"
#include "base/text.h"
#include "pages/size_presets.h"

namespace pix {

void WindowModel::ComboBox2Change() {
    if (!hasCurrentPage())
        return;
    const int preset = ComboBox2.itemIndex;
    changePage([&](PageEdit& edit) {
        Image1.autoSize = false;
        if (preset == kPresetDefault) {
            // sizeImageForPreset does nothing for "Default", so the natural size is restored here.
            Image1.showAtNaturalSize(pages_[currentSlot()].picture);
        } else {
            sizeImageForPreset(preset, pages_[currentSlot()].record);
        }
        RecordShownSize(edit);
        LastWidthPercent = 100;
        LastHeightPercent = 100;
        selectHundredPercent();
        edit[currentSlot()].record.setModified(true);
        SetPageCaption();
        // Other pages keep their recorded shown sizes until they are shown in the new preset.
        recordAffectedPages(*this, edit, [&](PageRecord& page) {
            page.resetScale(preset);
            page.setModified(true);
        });
    });
}

} // namespace pix
