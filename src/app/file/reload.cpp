#include "app/window_model.h"
#include "image/picture_file.h"

namespace pix {

void WindowModel::F5Click() {
    const int slot = currentSlot();
    if (slot < 0 || !pageTable[slot].hasFile())
        return;
    PageRecord& page = pageTable[slot];
    const std::string path = page[PageField::FilePath];
    // Read first: a file that fails leaves the page, its record and its display as they were.
    std::string damage;
    const Picture picture = readPictureFile(path, {}, &damage);
    // Reloading drops every size setting but not the unsaved mark, nor the undo snapshot.
    const bool modified = page.modified();
    putPictureIntoPage(picture, path, slot);
    page.setModified(modified);
    takeFileDamage(slot, damage);
}

} // namespace pix
