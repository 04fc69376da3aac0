#pragma once

#include "app/menu_table.h"
#include "app/window_state.h"

#include <string>
#include <variant>
#include <vector>

namespace pix {

// Every way a person acts on the main window; each enters the model through dispatch().
namespace event {
struct MenuClick {
    MenuId item;
};
struct MenuOpen {
    MenuId title; // "FileF1", "Edit1", or another title (nothing runs)
};
struct PopupMenuOpen {};
struct ShortcutKey {
    std::string key;     // "Ctrl+O", "F7"
    bool focusInTabArea; // the focus is on the tab control or inside it
};
struct TabChange {
    int index;
};
struct FilesDropped {
    std::vector<std::string> paths;
};
struct ComboBoxChange {
    int box; // 1, 2 or 3 for ComboBox1, ComboBox2, ComboBox3
    std::string text;
    int itemIndex;
};
struct UpDownClick {
    int upDown;   // 1, 2 or 3
    bool up;      // which button
    int position; // the position after the click
};
struct Label2Click {};
struct Label2MouseDown {};
struct Label2MouseUp {};
struct CloseRequest {
    WindowPlacement placement; // the window's placement as it closes
};
} // namespace event

using UserEvent = std::variant<event::MenuClick, event::MenuOpen, event::PopupMenuOpen,
                               event::ShortcutKey, event::TabChange, event::FilesDropped,
                               event::ComboBoxChange, event::UpDownClick, event::Label2Click,
                               event::Label2MouseDown, event::Label2MouseUp, event::CloseRequest>;

// What a user action's dispatch tells the shell.
struct DispatchResult {
    bool keyTaken = true;     // a shortcut key was taken by a menu, so it goes no further
    bool closeAllowed = true; // a close request may close the window
};

} // namespace pix
