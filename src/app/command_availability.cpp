#include "app/window_model.h"

namespace pix {

namespace {

constexpr MenuId kPageCommands[] = {MenuId::Save1,     MenuId::SaveAs1, MenuId::Print1,
                                    MenuId::Close1,    MenuId::Close2,  MenuId::Copy1,
                                    MenuId::Copy2,     MenuId::F5,      MenuId::AllSave1,
                                    MenuId::AllClose1, MenuId::Effect1};

} // namespace

void WindowModel::EnablePageCommands() {
    for (MenuId item : kPageCommands)
        menuItem(item).enabled = true;
    ComboBox1.enabled = ComboBox2.enabled = ComboBox3.enabled = true;
    for (UpDownState* upDown : {&UpDown1, &UpDown2, &UpDown3}) {
        upDown->arrowKeys = true;
        upDown->enabled = true;
    }
    menuItem(MenuId::Z1).enabled = true;
    menuItem(MenuId::N7).enabled = true;
    if (host_.clipboardHasPicture())
        menuItem(MenuId::Paste1).enabled = menuItem(MenuId::Paste2).enabled = true;
    if (LastEffectCode != 0)
        menuItem(MenuId::LastEffect1).enabled = menuItem(MenuId::LastEffect2).enabled = true;
}

void WindowModel::DisablePageCommands() {
    for (MenuId item : kPageCommands)
        menuItem(item).enabled = false;
    menuItem(MenuId::LastEffect1).enabled = menuItem(MenuId::LastEffect2).enabled = false;
    ComboBox1.enabled = ComboBox2.enabled = ComboBox3.enabled = false;
    for (UpDownState* upDown : {&UpDown1, &UpDown2, &UpDown3}) {
        upDown->arrowKeys = false;
        upDown->enabled = false;
    }
    for (MenuId item : {MenuId::Z1, MenuId::Z2, MenuId::N7})
        menuItem(item).enabled = false;
    if (!host_.clipboardHasPicture())
        menuItem(MenuId::Paste1).enabled = menuItem(MenuId::Paste2).enabled = false;
}

void WindowModel::FileF1Click() {
    const bool pageOpen = openPageCount() > 0 && currentSlot() >= 0;
    if (openPageCount() > 0) {
        bool anyModified = false;
        for (int slot = 0; slot < openPageCount(); ++slot)
            anyModified = anyModified || pageTable[slot].modified();
        menuItem(MenuId::AllSave1).enabled = anyModified;
    }
    const bool hasFile = pageOpen && pageTable[currentSlot()].hasFile();
    menuItem(MenuId::Save1).enabled = menuItem(MenuId::F5).enabled = hasFile;
    if (pageOpen && pageTable[currentSlot()][PageField::Modified] == "0")
        menuItem(MenuId::Save1).enabled = false;
}

void WindowModel::Edit1Click() {
    const bool picture = host_.clipboardHasPicture();
    menuItem(MenuId::Paste1).enabled = menuItem(MenuId::Paste2).enabled = picture;
}

void WindowModel::PopupMenu1Popup() {
    Edit1Click();
}

} // namespace pix
