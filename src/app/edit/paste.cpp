#include "app/raised_flag.h"
#include "app/window_model.h"
#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"

namespace pix {

namespace {

constexpr const char* kPasteFailed = "貼り付けをすることができませんでした。";
constexpr const char* kTenPagesOpen =
    "すでに10個開いています。\n現在のページを閉じて貼り付けますか？";

Picture readClipboardPicture(WindowModel& m) {
    Picture picture = m.host().clipboardPicture();
    // The clipboard may have changed since the menu looked at it.
    if (picture.empty())
        throw Error(kPasteFailed);
    return picture;
}

// Closes the current page to make room in a full window; false ends the paste.
bool removeCurrentPageForPaste(WindowModel& m) {
    if (m.host().messageBox(kTenPagesOpen, "確認", MessageIcon::Question, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return false;
    const int slot = m.currentSlot();
    const Page& page = m.pages()[slot];
    if (page.record.modified()) {
        const std::string question = "変更があります。\n" + page.tabText + "(" +
                                     displayName(page.record.name()) + ")\n保存しますか？";
        if (m.host().messageBox(question, "確認", MessageIcon::Question, MessageButtons::YesNo) ==
            MessageAnswer::Yes) {
            // A pasted page is offered under the name it goes by.
            const std::string fileName = page.record.hasFile() ? "" : kClipboardPageName;
            // Cancelling the save dialog keeps the page, and with it the paste is off.
            if (!m.SavePageAs(slot, fileName))
                return false;
        }
    }
    m.editPages([&](PageEdit& edit) { edit.remove(slot); });
    return true;
}

void pasteIntoNewPage(WindowModel& m, bool currentPageRemoved) {
    RaisedFlag opening(m.OpeningInProgress);
    const int slot = m.pages().firstFreeSlot();
    if (slot < 0)
        return;
    const int previousTab = m.controls().TabControl1.tabIndex;
    ++m.PagesOpened;
    Picture picture;
    try {
        picture = readClipboardPicture(m);
    } catch (...) {
        if (currentPageRemoved) {
            // The page that was shown is gone: show its neighbour, as closing it would.
            opening.lower();
            controlsOf(m).TabControl1.tabIndex = previousTab > 0 ? previousTab - 1 : 0;
            m.ShowPage();
        }
        throw;
    }
    m.openPage(slot, "Image" + intToStr(m.PagesOpened), picture, "");
}

// Into the current page, or a new one when none is open.
void PasteIntoPage(WindowModel& m, int slot) {
    if (m.openPageCount() == 0 || slot < 0) {
        pasteIntoNewPage(m, false);
        return;
    }
    const Picture picture = readClipboardPicture(m);
    const RaisedFlag opening(m.OpeningInProgress);
    // The page as it was, its file and mark included, is the snapshot: one undo brings back
    // what the paste replaced.
    m.changePage([&](PageEdit& edit) {
        const PageRecord& page = edit[slot].record;
        m.undoRecord.pageFile = {page[PageField::FilePath], page[PageField::Modified]};
        m.putPictureIntoPage(edit, picture, "", slot);
    });
    m.EnablePageCommands();
}

} // namespace

void WindowModel::Paste1Click() {
    if (!host_.clipboardHasPicture())
        return;
    try {
        if (PasteIntoCurrentPage == 1) {
            PasteIntoPage(*this, currentSlot());
            return;
        }
        bool currentPageRemoved = false;
        if (openPageCount() == kPageSlots) {
            if (!removeCurrentPageForPaste(*this))
                return;
            currentPageRemoved = true;
        }
        pasteIntoNewPage(*this, currentPageRemoved);
    } catch (const OutOfMemoryError& failure) {
        // The picture's size and the memory it needs, as opening says it.
        showErrorMessage(host_, failure.what());
    } catch (const std::exception&) {
        showErrorMessage(host_, kPasteFailed);
    }
}

void WindowModel::Paste2Click() {
    Paste1Click();
}

} // namespace pix
