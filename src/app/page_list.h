#pragma once

#include "image/picture.h"
#include "pages/page_table.h"

#include <array>
#include <string>
#include <vector>

namespace pix {

// What belongs to one page: its record, its picture and the text of its tab.
struct Page {
    PageRecord record;
    Picture picture;
    std::string tabText;
};

class PageEdit;

// The ten slots of the window's pages. The open pages are the tabs in their order: tab i shows
// slot i, and closing one moves the later pages down a slot. Read by anyone, changed only
// through a PageEdit.
class PageList {
  public:
    // Every slot free and clean, no tab.
    PageList();

    // The open pages, one a tab.
    int count() const { return count_; }
    const Page& operator[](int slot) const { return pages_.at(std::size_t(slot)); }
    // The lowest slot not in use, or -1 when all ten are taken.
    int firstFreeSlot() const;
    std::vector<std::string> tabTexts() const;

  private:
    friend class PageEdit;

    std::array<Page, kPageSlots> pages_;
    int count_ = 0;
};

// The one way to change the pages, handed to a change by WindowModel::editPages for its length.
class PageEdit {
  public:
    PageEdit(const PageEdit&) = delete;
    PageEdit& operator=(const PageEdit&) = delete;

    Page& operator[](int slot) { return list_.pages_.at(std::size_t(slot)); }

    // A tab after the last one, for the page that is to be in the slot of that tab.
    void addTab(std::string text);
    // Takes slot out with its tab: the later pages move down a slot, and the one freed at the
    // end gives its picture back. Its stale texts do no harm.
    void remove(int slot);
    // No tab left; the records stay as the change left them.
    void removeAllTabs() { list_.count_ = 0; }
    // Gives every picture back, as the window closes.
    void releasePictures();

  private:
    friend class WindowModel;
    explicit PageEdit(PageList& list) : list_(list) {}

    PageList& list_;
};

} // namespace pix
