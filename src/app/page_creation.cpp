/*
 * Puts a picture and its record into a slot, and opens new pages behind the last tab. openPage
 * adds and selects the tab first, because putPictureIntoPage sends the shown size and the caption
 * to the current slot, not to its slot argument. The undo snapshot follows the edit, so it is
 * taken from the finished page.
 */
#include "app/window_model.h"
#include "image/picture_file.h"

namespace pix {

void WindowModel::putPictureIntoPage(PageEdit& edit, const Picture& picture,
                                     const std::string& filePath, int slot) {
    selectDefaultScale();
    Image1.showAtNaturalSize(picture);
    edit[slot].picture = picture;
    RecordShownSize(edit);

    PageRecord& page = edit[slot].record;
    page.resetScale();
    page.setBaseSize(Image1.width, Image1.height);
    page.setShownSize(Image1.width, Image1.height);
    page[PageField::FilePath] = filePath.empty() ? kClipboardFilePath : filePath;
    page.setUse(PageUse::Page);
    // A pasted picture has no file yet, so it counts as changed from the start.
    page.setModified(filePath.empty());
    SetPageCaption();
}

void WindowModel::openPage(int slot, std::string tabText, const Picture& picture,
                           const std::string& filePath) {
    editPages([&](PageEdit& edit) {
        edit.addTab(std::move(tabText));
        // addTab has already raised the count: with two pages open before, it is now 3 and the new
        // tab's index is 2.
        TabControl1.tabIndex = openPageCount() - 1;
        putPictureIntoPage(edit, picture, filePath, slot);
    });
    TakeUndoSnapshot();
    EnablePageCommands();
}

void WindowModel::takeFileDamage(int slot, const std::string& damage) {
    // An empty text also clears a mark left by an earlier reading.
    editPages([&](PageEdit& edit) { edit[slot].record.damagedFile = !damage.empty(); });
    const PageRecord& page = pages_[slot].record;
    if (page.damagedFile)
        host_.messageBox(damagedFileWarning(page[PageField::FilePath], damage), "Pixmoira",
                         MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace pix
