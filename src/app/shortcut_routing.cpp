#include "app/menu_table.h"
#include "app/window_model.h"

#include <vector>

namespace pix {

namespace {

// The first item of one menu with that shortcut, or -1.
int findShortcut(MenuOwner owner, std::string_view key) {
    const auto entries = menuTable();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].owner == owner && entries[i].shortcut == key)
            return int(i);
    return -1;
}

} // namespace

void WindowModel::runMenuHandler(MenuId id) {
    const MenuEntry& entry = menuEntry(id);
    if (entry.handler)
        (this->*entry.handler)();
    else if (entry.effect)
        RunEffectCommand(int(*entry.effect));
}

bool WindowModel::routeShortcut(std::string_view key, bool focusInTabArea) {
    // The focused control's pop-up menu is asked before the main menu.
    std::vector<MenuOwner> menus;
    if (focusInTabArea)
        menus.push_back(MenuOwner::PopupMenu);
    menus.push_back(MenuOwner::MainMenu);
    for (MenuOwner owner : menus) {
        const int index = findShortcut(owner, key);
        if (index < 0)
            continue;
        // The first menu with the key takes it, even for a disabled item; parents run first.
        if (owner == MenuOwner::PopupMenu) {
            PopupMenu1Popup();
        } else {
            std::vector<int> parents;
            for (int parent = menuParent(index); parent >= 0; parent = menuParent(parent))
                parents.insert(parents.begin(), parent);
            for (int parent : parents)
                runMenuHandler(menuTable()[std::size_t(parent)].id);
        }
        if (menuItems[std::size_t(index)].enabled)
            runMenuHandler(menuTable()[std::size_t(index)].id);
        return true;
    }
    return false;
}

} // namespace pix
