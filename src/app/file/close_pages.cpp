/*
 * Closes one page or all of them, offering to save changed pages first. Each path finishes its
 * questions and saves before it removes anything, so a cancelled save dialog leaves the pages
 * open. Afterwards a neighbouring page is shown, or the window is put into its empty state.
 */
#include "app/file/unsaved_question.h"
#include "app/window_model.h"
#include "base/text.h"

namespace pix {

namespace {

// The window once its last page is closed: no tab, no picture, nothing to undo.
void showEmptyWindow(WindowModel& m) {
    m.editPages([](PageEdit& edit) { edit.removeAllTabs(); });
    WindowControls& c = controlsOf(m);
    c.TabControl1.tabIndex = -1;
    c.Image1.setPicture(Picture());
    m.undoPicture = Picture();
    m.DisablePageCommands();
    m.SetPageCaption();
    c.Image1.width = c.Image1.height = 1;
}

} // namespace

// Returns false only when a save dialog is cancelled. Answering No moves on and leaves that page
// marked as changed.
bool WindowModel::saveChangedPagesOnRequest() {
    for (int slot = 0; slot < openPageCount(); ++slot) {
        if (!pages_[slot].record.modified())
            continue;
        // The page has to be on display before it is saved, because SavePageAs takes the picture
        // and its size from Image1.
        TabControl1.tabIndex = slot;
        ShowPage();
        if (askToSaveChangedPage(host_, pages_[slot].tabText, caption, MessageButtons::YesNo) ==
                MessageAnswer::Yes &&
            !SavePageAs(slot))
            return false;
    }
    return true;
}

void WindowModel::Close1Click() {
    const int closed = currentSlot();
    if (closed < 0)
        return;
    // A non-zero SkipCloseConfirm closes a changed page without asking.
    if (pages_[closed].record.modified() && SkipCloseConfirm == 0) {
        const MessageAnswer answer = askToSaveChangedPage(host_, pages_[closed].tabText, caption,
                                                          MessageButtons::YesNoCancel);
        // A save dialog cancelled after Yes keeps the page, as Cancel does.
        if (answer == MessageAnswer::Cancel ||
            (answer == MessageAnswer::Yes && !SavePageAs(closed)))
            return;
    }
    editPages([&](PageEdit& edit) { edit.remove(closed); });
    if (pages_.count() > 0) {
        // Closing slot 3 shows slot 2; closing slot 0 stays at 0, as there is no tab before it.
        TabControl1.tabIndex = closed == 0 ? 0 : closed - 1;
        ShowPage();
        return;
    }
    showEmptyWindow(*this);
}

void WindowModel::Close2Click() {
    Close1Click();
}

// Pages saved before a cancel stay saved, though none is closed.
void WindowModel::AllClose1Click() {
    if (SkipCloseConfirm == 0 && !saveChangedPagesOnRequest())
        return;
    editPages([&](PageEdit& edit) {
        // Goes over all slots, open or not, and must come before showEmptyWindow, which shrinks
        // the Image1 size read here to 1 x 1.
        for (int slot = 0; slot < kPageSlots; ++slot) {
            PageRecord& page = edit[slot].record;
            page.resetScale();
            page.setUse(PageUse::Free);
            page.setShownSize(Image1.width, Image1.height);
            page.setBaseSize(Image1.width, Image1.height);
            page.setModified(false);
            edit[slot].picture = Picture();
        }
    });
    showEmptyWindow(*this);
}

} // namespace pix
