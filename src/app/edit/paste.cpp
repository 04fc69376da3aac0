#include "app/raised_flag.h"
#include "app/window_model.h"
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
    PageRecord& page = m.pageTable[slot];
    const bool pasted = !page.hasFile();
    if (pasted)
        page[PageField::FilePath] = kClipboardPageName;
    // A page that stays keeps its clipboard mark, so it is never taken for a file page.
    auto keepPage = [&] {
        if (pasted && page[PageField::FilePath] == kClipboardPageName)
            page[PageField::FilePath] = kClipboardFilePath;
    };
    if (page.modified()) {
        const std::string question = "変更があります。\n" + m.TabControl1.tabs[std::size_t(slot)] +
                                     "(" + page[PageField::FilePath] + ")\n保存しますか？";
        if (m.host().messageBox(question, "確認", MessageIcon::Question, MessageButtons::YesNo) ==
            MessageAnswer::Yes) {
            std::optional<std::string> saved;
            try {
                saved = m.SavePageAs(slot);
            } catch (...) {
                keepPage();
                throw;
            }
            // Cancelling the save dialog keeps the page, and with it the paste is off.
            if (!saved) {
                keepPage();
                return false;
            }
        }
    }
    page.setUse(PageUse::Free);
    m.CompactPageTable();
    m.TabControl1.tabs.erase(m.TabControl1.tabs.begin() + slot);
    return true;
}

void pasteIntoNewPage(WindowModel& m, bool currentPageRemoved) {
    RaisedFlag opening(m.OpeningInProgress);
    const int slot = m.pageTable.firstFreeSlot();
    if (slot < 0)
        return;
    const int previousTab = m.TabControl1.tabIndex;
    ++m.PagesOpened;
    m.TabControl1.tabs.push_back("Image" + intToStr(m.PagesOpened));
    m.TabControl1.tabIndex = m.openPageCount() - 1;
    try {
        m.putPictureIntoPage(readClipboardPicture(m), "", slot);
    } catch (...) {
        // The tab goes again, so that tabs and page records stay in step.
        m.TabControl1.tabs.pop_back();
        opening.lower();
        if (currentPageRemoved) {
            // The page that was shown is gone: show its neighbour, as closing it would.
            m.TabControl1.tabIndex = previousTab > 0 ? previousTab - 1 : 0;
            m.ShowPage();
        } else {
            m.TabControl1.tabIndex = previousTab;
        }
        throw;
    }
    m.EnablePageCommands();
    m.TakeUndoSnapshot();
}

// Into the current page, or a new one when none is open.
void PasteIntoPage(WindowModel& m, int slot) {
    if (m.openPageCount() == 0 || slot < 0) {
        pasteIntoNewPage(m, false);
        return;
    }
    const Picture picture = readClipboardPicture(m);
    // The page as it was, its file and mark included, is the snapshot: one undo brings back
    // what the paste replaced.
    m.beginUndoableChange();
    const PageRecord& page = m.pageTable[slot];
    m.undoRecord.pageFile = {page[PageField::FilePath], page[PageField::Modified]};
    const RaisedFlag opening(m.OpeningInProgress);
    m.putPictureIntoPage(picture, "", slot);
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
