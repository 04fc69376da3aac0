/*
 * Switches the enabled flags of menu items and of the combo and up-down boxes to match the open
 * pages, the clipboard and the last effect. EnablePageCommands and DisablePageCommands set the
 * broad state through two shared helpers; FileF1Click and Edit1Click then work out the finer state
 * afresh from the page records and the clipboard.
 */
#include "app/window_model.h"

namespace pix {

namespace {

// The commands and controls that are there exactly while a page is open.
constexpr MenuId kPageCommands[] = {MenuId::Save1,     MenuId::SaveAs1, MenuId::Print1,
                                    MenuId::Close1,    MenuId::Close2,  MenuId::Copy1,
                                    MenuId::Copy2,     MenuId::F5,      MenuId::AllSave1,
                                    MenuId::AllClose1, MenuId::Effect1, MenuId::N7};

void enablePageControls(WindowControls& c, bool enabled) {
    for (MenuId item : kPageCommands)
        c.menuItem(item).enabled = enabled;
    c.ComboBox1.enabled = c.ComboBox2.enabled = c.ComboBox3.enabled = enabled;
    // Pointers, so that the writes reach the window's own states and not copies.
    for (UpDownState* upDown : {&c.UpDown1, &c.UpDown2, &c.UpDown3}) {
        upDown->arrowKeys = enabled;
        upDown->enabled = enabled;
    }
}

void enablePaste(WindowControls& c, bool enabled) {
    c.menuItem(MenuId::Paste1).enabled = c.menuItem(MenuId::Paste2).enabled = enabled;
}

} // namespace

// Opening a page arms only the main menu's undo; the pop-up's waits for a change.
void WindowModel::EnablePageCommands() {
    enablePageControls(*this, true);
    menuItem(MenuId::Z1).enabled = true;
    if (host_.clipboardHasPicture())
        enablePaste(*this, true);
    // Zero leaves the repeat items as they are.
    if (LastEffectCode != 0)
        armLastEffect();
}

// A picture on the clipboard keeps paste, which opens a page of its own.
void WindowModel::DisablePageCommands() {
    enablePageControls(*this, false);
    // LastEffectCode is kept, so the next EnablePageCommands arms these again.
    menuItem(MenuId::LastEffect1).enabled = menuItem(MenuId::LastEffect2).enabled = false;
    disarmUndo();
    if (!host_.clipboardHasPicture())
        enablePaste(*this, false);
}

void WindowModel::armUndo() {
    menuItem(MenuId::Z1).enabled = menuItem(MenuId::Z2).enabled = true;
}

void WindowModel::disarmUndo() {
    menuItem(MenuId::Z1).enabled = menuItem(MenuId::Z2).enabled = false;
}

void WindowModel::armLastEffect() {
    menuItem(MenuId::LastEffect1).enabled = menuItem(MenuId::LastEffect2).enabled = true;
}

// Paste1 is left alone until the clipboard is next checked.
void WindowModel::enablePopupPaste() {
    menuItem(MenuId::Paste2).enabled = true;
}

void WindowModel::FileF1Click() {
    const bool pageOpen = openPageCount() > 0 && currentSlot() >= 0;
    if (openPageCount() > 0) {
        bool anyModified = false;
        for (int slot = 0; slot < openPageCount(); ++slot)
            anyModified = anyModified || pages_[slot].record.modified();
        // With no page open the flag stays as it was.
        menuItem(MenuId::AllSave1).enabled = anyModified;
    }
    // pageOpen is tested first because currentSlot() can be negative, which must not index pages_.
    const bool hasFile = pageOpen && pages_[currentSlot()].record.hasFile();
    menuItem(MenuId::Save1).enabled = menuItem(MenuId::F5).enabled = hasFile;
    // F5 stays enabled here: an unmodified page with a file loses only Save1.
    if (pageOpen && !pages_[currentSlot()].record.modified())
        menuItem(MenuId::Save1).enabled = false;
}

void WindowModel::Edit1Click() {
    enablePaste(*this, host_.clipboardHasPicture());
}

void WindowModel::PopupMenu1Popup() {
    Edit1Click();
}

} // namespace pix
