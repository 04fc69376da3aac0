/*
 * Builds the window's starting state and holds the two wrappers through which pages are changed.
 * The constructor fills the boxes and menu states before applying the settings, then selects the
 * default scale. editPages makes a change all-or-nothing for the pages by working against a copy,
 * and changePage puts the undo snapshot in front of it.
 */
#include "app/window_model.h"

#include "app/menu_table.h"
#include "pages/size_presets.h"
#include "settings/settings.h"

#include <algorithm>

namespace pix {

namespace {

// The percent boxes' items: 10 to 500 in steps of 10, without 40.
std::vector<std::string> percentItems() {
    std::vector<std::string> items;
    for (int percent = 10; percent <= 500; percent += 10)
        if (percent != 40)
            items.push_back(std::to_string(percent));
    return items;
}

// The item "100" of a percent box's list.
int item100(const std::vector<std::string>& items) {
    // Since 40 is left out, "100" is found at index 8 rather than 9.
    return int(std::find(items.begin(), items.end(), "100") - items.begin());
}

void applySettings(WindowModel& m, const std::string& homeFolder) {
    const Settings settings = readSettings(m.settingsFile(), homeFolder);
    m.placement = settings.placement;
    m.openDialogFolder = settings.loadPath;
    m.saveDialogFolder = settings.savePath;
    m.applyOptions(settings.options);
}

} // namespace

WindowModel::WindowModel(Host& host, std::string settingsPath, const std::string& homeFolder,
                         const std::string& seedPath)
    : host_(host), settingsFile_(std::move(settingsPath), seedPath) {
    ComboBox1.items = percentItems();
    ComboBox1.maxLength = 3;
    ComboBox3.items = ComboBox1.items;
    for (const SizePreset& preset : kSizePresets)
        ComboBox2.items.push_back(preset.text);
    ComboBox2.editable = false;
    // One state per table entry, in table order: routeShortcut uses the same index for both lists.
    for (const MenuEntry& entry : menuTable())
        menuItems.push_back({entry.enabledAtStart, false});

    applySettings(*this, homeFolder);
    if (!settingsFile_.notice().empty())
        host_.messageBox(settingsFile_.notice(), "Pixmoira", MessageIcon::Warning,
                         MessageButtons::Ok);

    selectDefaultScale();
}

void WindowModel::selectDefaultScale() {
    selectHundredPercent();
    ComboBox2.selectItem(kPresetDefault);
}

void WindowModel::selectHundredPercent() {
    ComboBox1.selectItem(item100(ComboBox1.items));
    ComboBox3.selectItem(item100(ComboBox3.items));
}

void WindowModel::editPages(const std::function<void(PageEdit& edit)>& change) {
    // Only the pages are covered by this copy. Image1, the tab index and the last percents keep
    // what a failed change gave them, so a change that can fail should compute first and assign
    // afterwards.
    PageList before = pages_;
    try {
        PageEdit edit(pages_);
        change(edit);
    } catch (...) {
        pages_ = std::move(before);
        throw;
    }
}

void WindowModel::changePage(const std::function<void(PageEdit& edit)>& change) {
    // These two steps run before the copy in editPages is made, so a failing change still leaves
    // undo armed, with a snapshot of the page as it was before the change.
    armUndo();
    TakeUndoSnapshot();
    editPages(change);
}

void showErrorMessage(Host& host, const std::string& text) {
    host.messageBox(text, "エラー", MessageIcon::Error, MessageButtons::Ok);
}

} // namespace pix
