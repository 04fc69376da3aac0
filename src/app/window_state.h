#pragma once

#include "app/menu_table.h"
#include "image/picture.h"
#include "settings/settings.h"

#include <string>
#include <vector>

namespace pix {

struct ComboBoxState {
    std::vector<std::string> items;
    int itemIndex = -1;
    std::string text;
    bool enabled = false;
    int maxLength = 0; // 0: no limit
    bool editable = true;

    // Selects an item; its text becomes the box's text (-1 clears the selection).
    void selectItem(int index);
};

struct UpDownState {
    int position = 100;
    int minimum = -1000;
    int maximum = 1000;
    int increment = 10;
    bool enabled = false;
    bool arrowKeys = false;
};

// The image control: a picture drawn stretched to width x height.
struct ImageControlState {
    Picture picture;
    int width = 120;
    int height = 90;
    // While on, putting in a picture gives the control the picture's own size.
    bool autoSize = true;

    void setPicture(const Picture& newPicture);
    // Puts in the picture at its own size, with AutoSize on just for that and off after.
    void showAtNaturalSize(const Picture& newPicture);
};

enum class TabPosition { Top, Bottom, Left, Right };
enum class TabStyle { Tabs, Buttons, FlatButtons };

// The tab control's look and the tab chosen; the tabs' texts are the pages'.
struct TabControlState {
    int tabIndex = -1;
    TabPosition position = TabPosition::Top;
    TabStyle style = TabStyle::Tabs;
    bool multiLine = false;
};

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};

// The label naming the last effect.
struct EffectLabelState {
    std::string text;
    bool pressed = false;   // teal while a mouse button is down on it
    bool smallFont = false; // 10 points after the first release
};

// The window's controls as the shell draws them. Only the model's own operations change them;
// everyone else reads them through WindowModel::controls().
struct WindowControls {
    std::string caption = "Pixmoira";
    ComboBoxState ComboBox1; // horizontal percent
    ComboBoxState ComboBox2; // size preset
    ComboBoxState ComboBox3; // vertical percent
    UpDownState UpDown1, UpDown2, UpDown3;
    ImageControlState Image1;
    TabControlState TabControl1;
    EffectLabelState Label2;
    // Enabled and checked state of each entry of menuTable(), by index.
    std::vector<MenuItemState> menuItems;

    MenuItemState& menuItem(MenuId item) { return menuItems[menuIndex(item)]; }
    const MenuItemState& menuItem(MenuId item) const { return menuItems[menuIndex(item)]; }
};

} // namespace pix
