/*
 * Closes the current page or all pages, offering to save changed ones first. Tabs, page records
 * and pictures share one index, so closing a page moves the later records and pictures down a slot
 * and erases the tab at the same position. When no page is left, both commands end in
 * showEmptyWindow.
 */
#include "app/file/unsaved_question.h"
#include "app/window_model.h"
#include "base/text.h"

namespace pix {

namespace {

// The window once its last page is closed: no tab, no picture, nothing to undo.
void showEmptyWindow(WindowModel& m) {
    m.TabControl1.tabs.clear();
    m.TabControl1.tabIndex = -1;
    m.Image1.setPicture(Picture());
    m.undoPicture = Picture();
    m.DisablePageCommands();
    m.SetPageCaption();
    m.Image1.width = m.Image1.height = 1;
}

} // namespace

// Relies on the open pages filling the slots from 0 without gaps. Closing slot 1 of 3 copies slot
// 2 into 1 and the free record of slot 3 into 2, which frees slot 2.
void WindowModel::CompactPageTable() {
    const int closed = currentSlot();
    const int count = openPageCount();
    for (int slot = closed; slot < count; ++slot) {
        if (slot + 1 < kPageSlots) {
            pageTable[slot] = pageTable[slot + 1];
            pagePictures[std::size_t(slot)] = pagePictures[std::size_t(slot) + 1];
        } else {
            // A full table has no free record behind its last slot to copy, so that slot is marked
            // directly.
            pageTable[slot].setUse(PageUse::Free);
        }
    }
    // The freed slot gives its picture back; its stale texts do no harm.
    if (count > 0)
        pagePictures[std::size_t(count) - 1] = Picture();
}

bool WindowModel::saveChangedPagesOnRequest() {
    for (int slot = 0; slot < openPageCount(); ++slot) {
        if (!pageTable[slot].modified())
            continue;
        // The page has to be on display first: SavePageAs makes the file from Image1, and the
        // question quotes the window caption.
        TabControl1.tabIndex = slot;
        ShowPage();
        if (askToSaveChangedPage(host_, TabControl1.tabs[std::size_t(slot)], caption,
                                 MessageButtons::YesNo) == MessageAnswer::Yes &&
            !SavePageAs(slot))
            return false;
    }
    return true;
}

void WindowModel::Close1Click() {
    const int closed = currentSlot();
    if (closed < 0)
        return;
    if (pageTable[closed].modified() && SkipCloseConfirm == 0) {
        const MessageAnswer answer = askToSaveChangedPage(
            host_, TabControl1.tabs[std::size_t(closed)], caption, MessageButtons::YesNoCancel);
        // A save dialog cancelled after Yes keeps the page, as Cancel does.
        if (answer == MessageAnswer::Cancel ||
            (answer == MessageAnswer::Yes && !SavePageAs(closed)))
            return;
    }
    // Runs while the tabs are unchanged, because it asks currentSlot() again for the page to
    // close.
    CompactPageTable();
    TabControl1.tabs.erase(TabControl1.tabs.begin() + closed);
    if (!TabControl1.tabs.empty()) {
        // Closing tab 3 shows tab 2; closing tab 0 shows the page that has just moved down into
        // slot 0.
        TabControl1.tabIndex = closed == 0 ? 0 : closed - 1;
        ShowPage();
        return;
    }
    showEmptyWindow(*this);
}

void WindowModel::Close2Click() {
    Close1Click();
}

void WindowModel::AllClose1Click() {
    if (SkipCloseConfirm == 0 && !saveChangedPagesOnRequest())
        return;
    for (int slot = 0; slot < kPageSlots; ++slot) {
        PageRecord& page = pageTable[slot];
        page.resetScale();
        page.setUse(PageUse::Free);
        // Image1's size is read before showEmptyWindow shrinks it to 1 x 1.
        page.setShownSize(Image1.width, Image1.height);
        page.setBaseSize(Image1.width, Image1.height);
        page.setModified(false);
        pagePictures[std::size_t(slot)] = Picture();
    }
    showEmptyWindow(*this);
}

} // namespace pix
