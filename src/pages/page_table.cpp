#include "pages/page_table.h"

namespace pix {

PageTable::PageTable() {
    for (PageRecord& record : records_) {
        record[PageField::InUse] = "0";
        record[PageField::Modified] = "0";
    }
}

std::string& PageTable::element(int index) {
    return (*this)[index / kPageFields].fields.at(std::size_t(index % kPageFields));
}

int PageTable::firstFreeSlot() const {
    for (int slot = 0; slot < kPageSlots; ++slot)
        if (records_[std::size_t(slot)][PageField::InUse] == "0")
            return slot;
    return -1;
}

} // namespace pix
