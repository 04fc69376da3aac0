#include "app/window_model.h"
#include "image/picture_file.h"

namespace pix {

void WindowModel::F5Click() {
    const int slot = currentSlot();
    if (slot < 0 || !pages_[slot].record.hasFile())
        return;
    const std::string path = pages_[slot].record[PageField::FilePath];
    // Read first: a file that fails leaves the page, its record and its display as they were.
    std::string damage;
    const Picture picture = readPictureFile(path, {}, &damage);
    // Reloading drops every size setting but not the unsaved mark, nor the undo snapshot.
    const bool modified = pages_[slot].record.modified();
    editPages([&](PageEdit& edit) {
        putPictureIntoPage(edit, picture, path, slot);
        edit[slot].record.setModified(modified);
    });
    takeFileDamage(slot, damage);
}

} // namespace pix
