/*
 * Keeps the pages packed at the front of a fixed array, with the count marking where the tabs end.
 * PageEdit alters the array and the count together, so that tab and slot numbers stay equal.
 */
#include "app/page_list.h"

namespace pix {

PageList::PageList() {
    for (Page& page : pages_) {
        page.record[PageField::InUse] = "0";
        page.record[PageField::Modified] = "0";
    }
}

int PageList::firstFreeSlot() const {
    for (int slot = 0; slot < kPageSlots; ++slot)
        if (!pages_[std::size_t(slot)].record.inUse())
            return slot;
    return -1;
}

std::vector<std::string> PageList::tabTexts() const {
    std::vector<std::string> texts;
    for (int slot = 0; slot < count_; ++slot)
        texts.push_back(pages_[std::size_t(slot)].tabText);
    return texts;
}

void PageEdit::addTab(std::string text) {
    // With every slot taken, at() throws before the count rises.
    list_.pages_.at(std::size_t(list_.count_)).tabText = std::move(text);
    ++list_.count_;
}

void PageEdit::remove(int slot) {
    auto& pages = list_.pages_;
    int& count = list_.count_;
    // With three pages open and slot 0 removed, slots 1, 2 and 3 are copied to 0, 1 and 2. Slot 9
    // has no follower, so it is marked free directly.
    for (int later = slot; later < count; ++later) {
        Page& page = pages.at(std::size_t(later));
        if (later + 1 < kPageSlots) {
            page = pages[std::size_t(later) + 1];
        } else {
            page.record.setUse(PageUse::Free);
        }
    }
    if (count > 0) {
        pages[std::size_t(count) - 1].picture = Picture();
        --count;
    }
}

void PageEdit::releasePictures() {
    for (Page& page : list_.pages_)
        page.picture = Picture();
}

} // namespace pix
