#include "app/options/options_dialog_state.h"
#include "app/window_model.h"
#include "base/error.h"

namespace pix {

namespace {

// The tab control takes a button style only with the tabs on top, and a single row only on
// top or at the bottom; it refuses a change that would leave it otherwise.
void setTabStyle(TabControlState& tabs, TabStyle style) {
    if (style != TabStyle::Tabs && tabs.position != TabPosition::Top)
        throw Error("ボタン形式のタブは上にしか置けません。");
    tabs.style = style;
}

void setTabPosition(TabControlState& tabs, TabPosition position) {
    if (tabs.style != TabStyle::Tabs && position != TabPosition::Top)
        throw Error("ボタン形式のタブは上にしか置けません。");
    tabs.position = position;
}

void setTabMultiLine(TabControlState& tabs, bool multiLine) {
    if (!multiLine && (tabs.position == TabPosition::Left || tabs.position == TabPosition::Right))
        throw Error("左右のタブは1行にできません。");
    tabs.multiLine = multiLine;
}

// Applies the look in the one order that never passes through a refused combination.
void applyTabLook(TabControlState& tabs, const Options& options) {
    const auto style = TabStyle(options.tabStyle);
    const auto position = TabPosition(options.tabPosition);
    if (style == TabStyle::Tabs) {
        setTabStyle(tabs, style);
        setTabPosition(tabs, position);
    } else {
        setTabPosition(tabs, position);
        setTabStyle(tabs, style);
    }
    setTabMultiLine(tabs, options.tabMultiLine);
}

} // namespace

void WindowModel::N5Click() {
    OptionsDialogState dialog(readOptions(settingsFile_),
                              {UpDown1.increment, UpDown2.increment, UpDown3.increment});
    if (!host_.showOptionsDialog(dialog))
        return;
    const Options chosen = dialog.chosenOptions();
    // A refused write ends the command here, with nothing applied.
    writeOptions(settingsFile_, chosen);
    applyOptions(chosen);
}

void WindowModel::applyOptions(const Options& options) {
    applyTabLook(TabControl1, options);
    PasteIntoCurrentPage = options.pasteOpensTab ? 0 : 1;
    SkipCloseConfirm = options.confirmClose ? 0 : 1;
    SkipExitConfirm = options.confirmExit ? 0 : 1;
    UpDown1.increment = options.widthStep;
    UpDown2.increment = options.heightStep;
    UpDown3.increment = options.allStep;
}

} // namespace pix
