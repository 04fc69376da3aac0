#include "app/raised_flag.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/text.h"

namespace pix {

namespace {

constexpr const char* kPasteFailed = "貼り付けをすることができませんでした。";
constexpr const char* kTenPagesOpen =
    "すでに10個開いています。\n現在のページを閉じて貼り付けますか？";

} // namespace

Picture WindowModel::readClipboardPicture() {
    Picture picture = host_.clipboardPicture();
    // The clipboard may have changed since the menu looked at it.
    if (picture.empty())
        throw Error(kPasteFailed);
    return picture;
}

void WindowModel::Paste1Click() {
    if (!host_.clipboardHasPicture())
        return;
    try {
        if (PasteIntoCurrentPage == 1) {
            PasteIntoPage(currentSlot());
            return;
        }
        bool currentPageRemoved = false;
        if (openPageCount() == kPageSlots) {
            if (!removeCurrentPageForPaste())
                return;
            currentPageRemoved = true;
        }
        pasteIntoNewPage(currentPageRemoved);
    } catch (const std::exception&) {
        showErrorMessage(host_, kPasteFailed);
    }
}

void WindowModel::Paste2Click() {
    Paste1Click();
}

bool WindowModel::removeCurrentPageForPaste() {
    if (host_.messageBox(kTenPagesOpen, "確認", MessageIcon::Question, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return false;
    const int slot = currentSlot();
    PageRecord& page = pageTable[slot];
    const bool pasted = !page.hasFile();
    if (pasted)
        page[PageField::FilePath] = kClipboardPageName;
    // A page that stays keeps its clipboard mark, so it is never taken for a file page.
    auto keepPage = [&] {
        if (pasted && page[PageField::FilePath] == kClipboardPageName)
            page[PageField::FilePath] = kClipboardFilePath;
    };
    if (page.modified()) {
        const std::string question = "変更があります。\n" + TabControl1.tabs[std::size_t(slot)] +
                                     "(" + page[PageField::FilePath] + ")\n保存しますか？";
        if (host_.messageBox(question, "確認", MessageIcon::Question, MessageButtons::YesNo) ==
            MessageAnswer::Yes) {
            std::optional<std::string> saved;
            try {
                saved = SavePageAs(slot);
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
    CompactPageTable();
    TabControl1.tabs.erase(TabControl1.tabs.begin() + slot);
    return true;
}

void WindowModel::pasteIntoNewPage(bool currentPageRemoved) {
    RaisedFlag opening(OpeningInProgress);
    const int slot = pageTable.firstFreeSlot();
    if (slot < 0)
        return;
    const int previousTab = TabControl1.tabIndex;
    ++PagesOpened;
    TabControl1.tabs.push_back("Image" + intToStr(PagesOpened));
    TabControl1.tabIndex = openPageCount() - 1;
    try {
        putPictureIntoPage(readClipboardPicture(), "", slot);
    } catch (...) {
        // The tab goes again, so that tabs and page records stay in step.
        TabControl1.tabs.pop_back();
        opening.lower();
        if (currentPageRemoved) {
            // The page that was shown is gone: show its neighbour, as closing it would.
            TabControl1.tabIndex = previousTab > 0 ? previousTab - 1 : 0;
            ShowPage();
        } else {
            TabControl1.tabIndex = previousTab;
        }
        throw;
    }
    EnablePageCommands();
    TakeUndoSnapshot();
}

void WindowModel::PasteIntoPage(int slot) {
    if (openPageCount() == 0 || slot < 0) {
        pasteIntoNewPage(false);
        return;
    }
    const Picture picture = readClipboardPicture();
    // The page as it was, its file and mark included, is the snapshot: one undo brings back
    // what the paste replaced.
    beginUndoableChange();
    const PageRecord& page = pageTable[slot];
    undoRecord.pageFile = {page[PageField::FilePath], page[PageField::Modified]};
    const RaisedFlag opening(OpeningInProgress);
    putPictureIntoPage(picture, "", slot);
    EnablePageCommands();
}

} // namespace pix
