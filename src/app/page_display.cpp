/*
 * Shows the current page and keeps Image1, the percent boxes and the page's record in step.
 * ShowPage starts from the picture's natural size, then showAtPageScale lays the recorded preset
 * and percents over it. CurrentShownWidth and CurrentShownHeight hold the 100 percent size that
 * percents are taken from, while the record ends with the scaled size.
 */
#include "app/window_model.h"
#include "base/display_name.h"
#include "base/text.h"
#include "pages/scale.h"
#include "pages/size_presets.h"

namespace pix {

void WindowModel::RecordShownSize(PageEdit& edit) {
    CurrentShownWidth = Image1.width;
    CurrentShownHeight = Image1.height;
    LastWidthPercent = 100;
    LastHeightPercent = 100;
    if (hasCurrentPage())
        edit[currentSlot()].record.setShownSize(Image1.width, Image1.height);
}

void WindowModel::SetPageCaption() {
    if (!hasCurrentPage()) {
        caption = "Pixmoira";
        return;
    }
    const PageRecord& page = pages_[currentSlot()].record;
    caption = displayName(page.name()) + " (" + intToStr(Image1.width) + "*" +
              intToStr(Image1.height) + ")";
}

void WindowModel::ShowPage() {
    const int slot = currentSlot();
    if (OpeningInProgress != 1 && hasCurrentPage()) {
        disarmUndo();
        editPages([&](PageEdit& edit) {
            // The natural size must come first: the "Default" preset leaves Image1 as it is, so
            // this becomes its 100 percent size.
            Image1.showAtNaturalSize(pages_[slot].picture);
            RecordShownSize(edit);
            showAtPageScale(edit, true);
        });
        TakeUndoSnapshot();
        SetPageCaption();
    }
    // Checked even while files are being opened; index -1 means that no tab is selected.
    if (currentSlot() == -1)
        DisablePageCommands();
}

void WindowModel::showAtPageScale(PageEdit& edit, bool scaleDefault) {
    PageRecord& page = edit[currentSlot()].record;
    ComboBox2.selectItem(page.preset());
    const int preset = ComboBox2.itemIndex;
    sizeImageForPreset(preset, page);
    RecordShownSize(edit);

    ComboBox1.text = page[PageField::WidthPercent];
    ComboBox3.text = page[PageField::HeightPercent];
    // RecordShownSize has just set both percents to 100, so a recorded text that is no number
    // leaves 100 here.
    LastWidthPercent = strToIntDef(ComboBox1.text, LastWidthPercent);
    LastHeightPercent = strToIntDef(ComboBox3.text, LastHeightPercent);
    if (scaleDefault || preset != kPresetDefault) {
        // Scales from the 100 percent size: a base width of 640 at 50 percent gives 320, and
        // CurrentShownWidth stays 640 for the next percent.
        Image1.width = Scaled(CurrentShownWidth, page[PageField::WidthPercent]);
        Image1.height = Scaled(CurrentShownHeight, page[PageField::HeightPercent]);
    }
    page.setShownSize(Image1.width, Image1.height);
}

void WindowModel::sizeImageForPreset(int preset, const PageRecord& page) {
    if (preset == kPresetVariable) {
        Image1.width = page.baseWidth();
        Image1.height = page.baseHeight();
    } else if (preset > kPresetDefault && preset < kPresetVariable) {
        // The preset number is also the table index, as the constructor fills ComboBox2 from
        // kSizePresets in order.
        Image1.width = kSizePresets[std::size_t(preset)].width;
        Image1.height = kSizePresets[std::size_t(preset)].height;
    }
}

void WindowModel::TabControl1Change() {
    ShowPage();
}

} // namespace pix
