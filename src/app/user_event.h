#pragma once

#include "app/window_state.h"

#include <string>
#include <variant>
#include <vector>

namespace pix {

// Every way a person acts on the main window; each enters the model through dispatch().
namespace event {
struct MenuClick {
    std::string name; // a menu item, e.g. "Load1"
};
struct MenuOpen {
    std::string name; // "FileF1", "Edit1", "PopupMenu1", or another title (nothing runs)
};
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

using UserEvent =
    std::variant<event::MenuClick, event::MenuOpen, event::ShortcutKey, event::TabChange,
                 event::FilesDropped, event::ComboBoxChange, event::UpDownClick, event::Label2Click,
                 event::Label2MouseDown, event::Label2MouseUp, event::CloseRequest>;

} // namespace pix
