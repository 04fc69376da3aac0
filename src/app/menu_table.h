#pragma once

#include <span>
#include <string_view>

namespace pix {

class WindowModel;

enum class MenuOwner { MainMenu, PopupMenu };

// One item of the main menu or of the tab pop-up menu. Items are listed depth first; level 0
// is a title on the menu bar (or an item of the pop-up menu), level 1 an item under it, level 2
// an item of a sub-menu. A caption of "-" is a separator line.
struct MenuEntry {
    std::string_view name;
    std::string_view caption;  // '&' marks the access key
    std::string_view shortcut; // "Ctrl+O", "F5", or empty
    std::string_view hint;
    MenuOwner owner;
    int level;
    bool enabledAtStart;
    bool checkable;
    std::string_view handlerName;   // empty when the item has none
    void (WindowModel::*handler)(); // null when the item has none, or for effect items
    int effectCode;                 // 1 to 34 for an effect item, else 0

    bool separator() const { return caption == "-"; }
};

// Both menus, main menu first.
std::span<const MenuEntry> menuTable();

// Index of the entry named name in menuTable(); throws std::out_of_range when there is none.
int menuIndex(std::string_view name);

// Index of the entry's parent item, or -1 for a top-level item.
int menuParent(int index);

} // namespace pix
