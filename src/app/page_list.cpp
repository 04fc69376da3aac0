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
        if (pages_[std::size_t(slot)].record[PageField::InUse] == "0")
            return slot;
    return -1;
}

std::vector<std::string> PageList::tabTexts() const {
    std::vector<std::string> texts;
    for (int slot = 0; slot < count_; ++slot)
        texts.push_back(pages_[std::size_t(slot)].tabText);
    return texts;
}

void PageList::addTab(std::string text) {
    pages_.at(std::size_t(count_)).tabText = std::move(text);
    ++count_;
}

void PageList::remove(int slot) {
    for (int later = slot; later < count_; ++later) {
        Page& page = pages_.at(std::size_t(later));
        if (later + 1 < kPageSlots) {
            page = pages_[std::size_t(later) + 1];
        } else {
            page.record.setUse(PageUse::Free);
        }
    }
    if (count_ > 0) {
        pages_[std::size_t(count_) - 1].picture = Picture();
        --count_;
    }
}

void PageList::releasePictures() {
    for (Page& page : pages_)
        page.picture = Picture();
}

} // namespace pix
