#include "app/window_model.h"

namespace pix {

namespace {

constexpr const char* kPageCommands[] = {"Save1",    "SaveAs1",   "Print1", "Close1",
                                         "Close2",   "Copy1",     "Copy2",  "F5",
                                         "AllSave1", "AllClose1", "Effect1"};

} // namespace

void WindowModel::EnablePageCommands() {
    for (const char* name : kPageCommands)
        menuItem(name).enabled = true;
    ComboBox1.enabled = ComboBox2.enabled = ComboBox3.enabled = true;
    for (UpDownState* upDown : {&UpDown1, &UpDown2, &UpDown3}) {
        upDown->arrowKeys = true;
        upDown->enabled = true;
    }
    menuItem("Z1").enabled = true;
    menuItem("N7").enabled = true;
    if (host_.clipboardHasPicture())
        menuItem("Paste1").enabled = menuItem("Paste2").enabled = true;
    if (LastEffectCode != 0)
        menuItem("LastEffect1").enabled = menuItem("LastEffect2").enabled = true;
}

void WindowModel::DisablePageCommands() {
    for (const char* name : kPageCommands)
        menuItem(name).enabled = false;
    menuItem("LastEffect1").enabled = menuItem("LastEffect2").enabled = false;
    ComboBox1.enabled = ComboBox2.enabled = ComboBox3.enabled = false;
    for (UpDownState* upDown : {&UpDown1, &UpDown2, &UpDown3}) {
        upDown->arrowKeys = false;
        upDown->enabled = false;
    }
    for (const char* name : {"Z1", "Z2", "N7"})
        menuItem(name).enabled = false;
    if (!host_.clipboardHasPicture())
        menuItem("Paste1").enabled = menuItem("Paste2").enabled = false;
}

void WindowModel::FileF1Click() {
    const bool pageOpen = openPageCount() > 0 && currentSlot() >= 0;
    if (openPageCount() > 0) {
        bool anyModified = false;
        for (int slot = 0; slot < openPageCount(); ++slot)
            anyModified = anyModified || pageTable[slot].modified();
        menuItem("AllSave1").enabled = anyModified;
    }
    const bool hasFile = pageOpen && pageTable[currentSlot()].hasFile();
    menuItem("Save1").enabled = menuItem("F5").enabled = hasFile;
    if (pageOpen && pageTable[currentSlot()][PageField::Modified] == "0")
        menuItem("Save1").enabled = false;
}

void WindowModel::Edit1Click() {
    const bool picture = host_.clipboardHasPicture();
    menuItem("Paste1").enabled = menuItem("Paste2").enabled = picture;
}

void WindowModel::PopupMenu1Popup() {
    Edit1Click();
}

} // namespace pix
